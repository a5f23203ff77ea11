// The renderer's shaders, one dialect for native GLES 3 and WebGL 2. Colours arrive as
// display values; lighting happens in linear light and is written back as display values.
#include <vector>

#include "engine/render/gl_common.h"

namespace engine::gl {

// Draws all world geometry, including blob shadows, lines and billboards. Lit and top/side
// surfaces go from display to linear values, through Shade(), and back; unlit ones stay in display
// values. Normals are flipped on back faces so that double-sided surfaces are lit on the side
// being seen. Top/side shading blends over n.y 0.55 to 0.8, reaching half at 0.675. Diffuse light
// is (ndl + 0.5) / 1.5, so a surface edge-on to the light still gets 0.33 and reaches 0 at ndl
// -0.5. Uniform names must match LookUp() in the renderer.
const ProgramSource kMeshProgram = {
    R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)",
    R"(#version 300 es
precision highp float;
uniform int uShading;  // 0 lit, 1 top/side, 2 unlit
uniform vec4 uBase;
uniform vec4 uTop;
uniform vec4 uSide;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;   // linear, intensity applied
uniform vec3 uAmbientSky;   // linear, intensity applied
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform float uRim;
uniform float uSpecular;
uniform float uGloss;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start, 1 / (end - start); 0 scale = no fog
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

// Half a step of noise hides 8-bit banding in soft gradients.
float Dither() { return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0; }
vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

vec3 Shade(vec3 albedo, vec3 n) {
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float ndl = dot(n, uToLight);
  // Wrapped diffuse: the shadow side keeps some light, no harsh terminator.
  float diffuse = clamp((ndl + 0.5) / 1.5, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(uToLight + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), uGloss) * uSpecular * smoothstep(0.0, 0.2, ndl);
  float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * uRim;
  return albedo * (ambient + uLightColor * diffuse) + uLightColor * highlight + uAmbientSky * rim;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = uBase;
  if (uShading == 1) albedo = mix(uSide, uTop, smoothstep(0.55, 0.8, n.y));
  albedo *= texture(uTexture, vUv) * vColor;
  vec3 color = albedo.rgb + uEmission;
  if (uShading != 2) color = ToDisplay(Shade(ToLinear(albedo.rgb), n) + ToLinear(uEmission));
  float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  outColor = vec4(mix(color, uFogColor, fog * fog) + Dither(), albedo.a);
}
)"};

// Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// screen. In perspective the fragment shader takes a far-plane point back to world space and uses
// the upward part of its direction from the camera as the elevation. Orthographic rays are all
// parallel and would give a single flat colour, so there the elevation follows screen height, from
// -0.2 at the bottom to 0.8 at the top, and the sun glow is multiplied by 0.
const ProgramSource kSkyProgram = {
    R"(#version 300 es
out vec2 vNdc;
void main() {
  // One triangle covering the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)",
    R"(#version 300 es
precision highp float;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform int uOrthographic;
in vec2 vNdc;
out vec4 outColor;
// Half a step of noise hides 8-bit banding in soft gradients.
float Dither() { return (fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5) / 255.0; }
void main() {
  float elevation;
  vec3 dir = vec3(0.0, 0.0, 1.0);
  if (uOrthographic == 1) {
    elevation = vNdc.y * 0.5 + 0.3;
  } else {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    dir = normalize(far.xyz / far.w - uCameraPosition);
    elevation = dir.y;
  }
  float t = pow(smoothstep(-0.02, 0.7, elevation), 0.8);
  vec3 color = mix(uHorizon, uTop, t);
  // A soft warm glow where the sun is.
  float sun = pow(max(dot(dir, uToLight), 0.0), 48.0) * 0.35 * float(1 - uOrthographic);
  color += vec3(1.0, 0.95, 0.8) * sun;
  outColor = vec4(color + Dither(), 1.0);
}
)"};

// Positions arrive in pixels and are mapped to clip space: on an 800 by 600 target (400, 300)
// lands at (0, 0) and (0, 0) at the corner (-1, -1). Depth is fixed at 0, so overlap is decided by
// draw order. Colours are multiplied as display values, without the linear step of the mesh
// shader.
const ProgramSource kUiProgram = {
    R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
    R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)"};

namespace {

// Returns 0 on failure, with the stage name put before the driver's log so that the message tells
// which of the two sources is at fault.
GLuint Compile(GLenum type, const char* text, std::string* error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminating zero and is 0 when there is no log. Keeping at
  // least one zero byte makes log.data() a valid empty string in that case.
  std::vector<char> log(size_t(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// Stops at the first stage that fails, so error describes that one alone. The caller owns the
// returned program and has to delete it.
GLuint BuildProgram(const ProgramSource& source, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, source.vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, source.fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program. Doing it before the status check covers both outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  // A longer link log is cut to 1023 characters; GL writes the terminating zero within the given
  // size.
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  if (error) *error = std::string("shader link: ") + log;
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine::gl
