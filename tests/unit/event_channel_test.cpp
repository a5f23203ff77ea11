// Event channels: raise order and listeners that join or leave during a raise.
#include <gtest/gtest.h>

#include "engine/assets/event_channel.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A scene with one channel. calls records the listener names in the order they ran, and listeners
// finds them again by name.
struct Channel : EngineFixture {
  EventObject channel;
  std::vector<std::string> calls;
  std::map<std::string, EventListener*> listeners;
  Scene* scene = nullptr;

  Channel() {
    // scene is null until this callback has run, and Add needs it, so the load belongs in the
    // constructor.
    Load("S", [this](Scene& s) { scene = &s; });
  }
  // Creates an object with a listener on the channel. The response logs the name first and then
  // runs extra, so a nested raise inside extra logs after its caller.
  EventListener* Add(const std::string& name, std::function<void(const Payload*)> extra = nullptr) {
    Object* o = scene->CreateObject(name);
    auto* l = o->AddComponent<EventListener>();
    l->Event = &channel;
    l->Response.Add([this, name, extra](const Payload* p) {
      calls.push_back(name);
      if (extra) extra(p);
    });
    // Registration happens when enabled; re-enable so the response is bound first.
    o->SetActive(false);
    o->SetActive(true);
    listeners[name] = l;
    return l;
  }
};

}  // namespace

TEST(EventChannel, RaiseRunsLastRegisteredFirst) {
  Channel c;
  c.Add("A");
  c.Add("B");
  c.Add("C");
  // A keeps its old place too: had it moved to the end of the registrations, it would run first.
  c.channel.RegisterListener(c.listeners["A"]);  // twice: still one entry
  c.channel.Raise();
  EXPECT_EQ(c.calls, (std::vector<std::string>{"C", "B", "A"}));
}

// Each case raises twice: first shows what the change does to the raise under way, second what the
// next raise sees.
TEST(EventChannel, ListenersLeavingOrJoiningDuringARaise) {
  struct Case {
    const char* name;
    std::function<void(Channel&)> setup;
    std::vector<std::string> first, second;
  } cases[] = {
      {"C disables itself",
       [](Channel& c) {
         c.Add("A");
         c.Add("B");
         // C leaves from inside its own response, which must not make the raise skip B or A.
         c.Add("C", [&c](const Payload*) { c.listeners["C"]->SetEnabled(false); });
       },
       {"C", "B", "A"}, {"B", "A"}},
      {"a response enables D",
       [](Channel& c) {
         c.Add("A");
         c.Add("B", [&c](const Payload*) {
           // The guard creates D only once. D misses the raise it joined in, then runs first in
           // the next one as the last registered.
           if (!c.listeners.count("D")) c.Add("D");
         });
       },
       {"B", "A"}, {"D", "B", "A"}},
      {"C removes everyone below it",
       [](Channel& c) {
         c.Add("A");
         c.Add("B");
         c.Add("C", [&c](const Payload*) {
           // A and B are disabled before their turn, so even the current raise no longer reaches
           // them.
           c.listeners["A"]->SetEnabled(false);
           c.listeners["B"]->SetEnabled(false);
         });
       },
       {"C"}, {"C"}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh channel for each case; the responses hold a reference to it, so it has to live
    // through both raises.
    Channel c;
    k.setup(c);
    c.channel.Raise();
    EXPECT_EQ(c.calls, k.first);
    c.calls.clear();
    c.channel.Raise();
    EXPECT_EQ(c.calls, k.second);
  }
}

TEST(EventChannel, PayloadsAndNullRaises) {
  Channel c;
  std::vector<const Payload*> seen;
  // The pointers are kept only to compare with null and are not followed later, since a payload
  // may be a temporary.
  c.Add("A", [&](const Payload* p) { seen.push_back(p); });
  c.channel.Raise();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], nullptr);
  int got = 0;
  float f = 0;
  c.Add("B", [&](const Payload* p) {
    // Payload values are read by position: 0 is the int 2, 1 is the float 1.5.
    got = PayloadInt(p, 0);
    f = PayloadFloat(p, 1);
  });
  c.channel.Raise(Payload{2, 1.5f});
  EXPECT_EQ(got, 2);
  EXPECT_EQ(f, 1.5f);
  LogCapture log;
  EXPECT_EQ(PayloadInt(nullptr, 0), 0);  // a listener wired to the wrong channel logs, never crashes
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(EventChannel, NestedRaisesAndHiddenListeners) {
  Channel c;
  EventObject other;
  std::vector<std::string> order;
  c.Add("A", [&](const Payload*) { order.push_back("A"); });
  c.Add("B", [&](const Payload*) {
    order.push_back("B");
    static int depth = 0;
    // Only the first call of B raises again. The inner raise runs B and A to the end before the
    // outer one goes on to A, which gives B, B, A, A.
    if (depth++ == 0) c.channel.Raise();  // the same channel, nested
  });
  c.channel.Raise();
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B", "A", "A"}));
  // Hiding the object, not the listener itself, is enough to silence it.
  for (auto& [n, l] : c.listeners) l->object()->SetActive(false);
  c.calls.clear();
  c.channel.Raise();
  EXPECT_TRUE(c.calls.empty());
}

TEST(EventChannel, ResponseSkipsDestroyedTargets) {
  Channel c;
  class Target : public Component {
   public:
    int hits = 0;
    void Hit() { ++hits; }
  };
  Target* t = c.scene->CreateObject("t")->AddComponent<Target>();
  EventListener* l = c.Add("L");
  // Added after the logging response of Add, so L still writes to calls whatever happens to the
  // target.
  l->Response.Add(t, &Target::Hit);
  c.channel.Raise();
  EXPECT_EQ(t->hits, 1);
  Engine::Destroy(t->object());
  c.Step();
  c.channel.Raise();  // must not touch the destroyed target
  // t is not read any more after the destroy; the proof is that L logged both raises.
  EXPECT_EQ(c.calls.size(), 2u);
}
