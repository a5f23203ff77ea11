/*
 * Asks for a star rating and hands the answer to a callback exactly once per question, with 0
 * standing for "not now". Show opens the question, PickStars changes the choice, and Submit or
 * NotNow ends it through Answer. After a rating a thank-you stays up until Update, which also
 * supplies the clock, takes it down. The asking_ flag guards every button, so taps during the
 * thank-you do nothing.
 */
#include "game/services/ui/rating_dialog.h"

#include <algorithm>
#include <string>

#include "engine/ui/builtin_sprites.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_kit.h"
#include "game/services/ui/services_screens.h"
#include "game/core/level_touch.h"

namespace game::svcui {
namespace {

// The reply for one star count; the table below is indexed directly by the number of stars.
struct Mood {
  const char* word;
  engine::BuiltinSprite face;
  engine::Color color;
};

// What the dialog says back for 0 to 5 stars.
const Mood kMoods[RatingDialog::kStars + 1] = {
    {"Tap a star to rate us", engine::BuiltinSprite::FaceHappy, palette::kMuted},
    {"Oh no! We'll do better", engine::BuiltinSprite::FaceSad, palette::kRed},
    {"We can do better", engine::BuiltinSprite::FaceSad, palette::kRed},
    {"Good, thanks!", engine::BuiltinSprite::FaceOk, palette::kOrange},
    {"Great!", engine::BuiltinSprite::FaceHappy, palette::kOrange},
    {"Awesome!", engine::BuiltinSprite::FaceGreat, palette::kGreen},
};

}  // namespace

void RatingDialog::Show(std::function<void(int)> onDone) {
  onDone_ = std::move(onDone);
  asking_ = true;
  stars_ = 0;
  // Taken from the last Update, the only source of time here, and used as the start of the card's
  // pop-in.
  shownAt_ = now_;
  // Cancels the timer of an earlier thank-you, which would otherwise still be running under the
  // new question.
  goneAt_ = -1;
  SetShown(screen, true);
  if (engine::Text* t = title.Get()) t->text = "Enjoying Fresh Coat?";
  Refresh();
}

void RatingDialog::Update(double now) {
  now_ = now;
  // A negative goneAt_ means that no timer is set.
  if (goneAt_ >= 0 && now_ >= goneAt_) {
    goneAt_ = -1;
    if (!asking_) SetShown(screen, false);
  }
  if (auto* rt = card.Get() ? card.Get()->GetComponent<engine::RectTransform>() : nullptr)
    rt->visualScale = PopIn(now_ - shownAt_, 0.3);
}

void RatingDialog::PickStars(int stars) {
  if (!asking_) return;
  // Keeps the value within the mood table and the row of stars.
  stars_ = std::clamp(stars, 0, kStars);
  Refresh();
}

void RatingDialog::Submit() {
  // Without a star there is nothing to submit; 0 would reach the callback as "not now".
  if (asking_ && stars_ > 0) Answer(stars_);
}

void RatingDialog::NotNow() {
  if (asking_) Answer(0);
}

void RatingDialog::Answer(int stars) {
  asking_ = false;
  if (stars > 0) {
    if (engine::Text* t = title.Get()) t->text = "Thank you!";
    // The screen outlives the answer: with the clock at 10 and thanksSeconds at 2, Update hides it
    // at 12. The callback does not wait for that.
    goneAt_ = now_ + thanksSeconds;
  } else {
    SetShown(screen, false);
  }
  // With asking_ now false this greys out both buttons under the thank-you.
  Refresh();
  // Taken out of the member before the call, so a callback that calls Show again does not have its
  // new callback wiped.
  auto done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done(stars);
}

void RatingDialog::Refresh() {
  // Lights the stars from the left: a choice of 3 lights the first three and darkens the rest.
  for (int i = 0; i < kStars; ++i)
    if (engine::Object* lit = litStars[i].Get()) lit->SetActive(i < stars_);
  const Mood& mood = kMoods[std::clamp(stars_, 0, kStars)];
  // The local mood hides the member of the same name, hence the explicit this.
  if (engine::Text* t = this->mood.Get()) {
    t->text = mood.word;
    t->color = mood.color;
  }
  if (engine::Image* f = face.Get()) f->sprite = engine::GetBuiltinSprite(mood.face);
  if (engine::Button* b = submit.Get()) b->interactable = asking_ && stars_ > 0;
  if (engine::Button* b = notNow.Get()) b->interactable = asking_;
}

// ---- Widgets ----

namespace {

using namespace ::game::ui;
using engine::BuiltinSprite;
using engine::Object;
using namespace palette;

void BuildStars(Object* card, RatingDialog& d) {
  Object* row = Node(card, "Stars", kTop, {0, -330}, {800, 150});
  for (int i = 0; i < RatingDialog::kStars; ++i) {
    // Offsets from the middle star run -316, -158, 0, 158, 316; stars 146 wide leave gaps of 12.
    // The factor i - 2 centres a row of five.
    auto* star = MakeButton(row, "Star" + std::to_string(i + 1), kCenter, {(i - 2) * 158.0f, 0}, {146, 146},
                            {.face = Color::Hex(0xdde3ee), .fontSize = 0, .shape = BuiltinSprite::StarFlat});
    star->pressScale = 0.85f;
    // The bound number is the star's count, from 1, and not its index.
    star->onClick.Add(&d, &RatingDialog::PickStars, i + 1);
    // The bright star lies over the grey button at the same size, so choosing only switches it on
    // or off.
    Object* lit = Picture(star->object(), "Lit", Builtin(BuiltinSprite::Star), kCenter, {0, 0}, {146, 146}, Color::White())->object();
    lit->SetActive(false);
    d.litStars[i] = lit;
  }
}

}  // namespace

RatingDialog* BuildRatingDialog(Object* parent) {
  Object* root = parent->CreateChild("RatingDialog");
  auto* d = root->AddComponent<RatingDialog>();
  Object* screen = AddCanvas(root, "RatingScreen", kRatingSortOrder);
  screen->AddComponent<CoversLevel>();
  AddPicture(Fill(screen, "RatingBackdrop"), Builtin(BuiltinSprite::White), Color::Hex(0x0b1020, 0.6f),
             {.takesTaps = true, .keepAspect = false});
  Object* card = Card(screen, "RatingCard", kCenter, {0, -20}, {900, 780});
  d->card = card;
  // Set 120 above the card's top edge, so about half of the 230 tall face sticks out and the title
  // at 130 stays clear of it.
  d->face = Picture(card, "Face", Builtin(BuiltinSprite::FaceHappy), kTop, {0, 120}, {230, 230}, Color::White());
  d->title = Label(Node(card, "Title", kTop, {0, -130}, {820, 100}), "Text", "", 68, kInk, false);
  d->mood = Label(Node(card, "Mood", kTop, {0, -228}, {820, 70}), "Text", "", 44, kMuted, false);
  BuildStars(card, *d);
  d->notNow = MakeButton(card, "RatingNotNow", kBottom, {-200, 56}, {370, 150},
                         {.face = Color::Hex(0xe3e8f0), .text = "Not now", .fontSize = 50, .layout = ButtonLayout::Centred, .textColor = kInk});
  d->notNow.Get()->onClick.Add(d, &RatingDialog::NotNow);
  d->submit = MakeButton(card, "RatingSubmit", kBottom, {200, 56}, {370, 150}, {kGreen, "Submit", 56, nullptr, ButtonLayout::Centred});
  d->submit.Get()->onClick.Add(d, &RatingDialog::Submit);
  // Hidden until Show; the component is on the root and so stays active.
  screen->SetActive(false);
  d->screen = screen;
  return d;
}

}  // namespace game::svcui
