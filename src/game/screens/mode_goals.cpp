#include "game/screens/mode_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "game/modes/bomber.h"
#include "game/modes/divozurir.h"
#include "game/modes/meteorito.h"
#include "game/modes/novato.h"
#include "game/modes/snake.h"
#include "game/shell/drawing.h"

namespace vx {

namespace {

constexpr const char* kIcons = "spr_goal_icons";

// How much of its frame each sign fills, in GoalIcon order (measured as the pictures below): the
// things are drawn as tall as the hazards beside them; the times sign and the arrow stay small.
constexpr double kIconFill[] = {0.75, 0.66, 0.78, 0.875, 0.875, 0.78, 1, 0.83, 1, 1, 1};
static_assert(std::size(kIconFill) == static_cast<std::size_t>(GoalIcon::coin_missed) + 1);

constexpr Sign icon(GoalIcon i) {
  return {kIcons, static_cast<int>(i), Count::none, kIconFill[static_cast<std::size_t>(i)]};
}
constexpr Sign picture(const char* name, int frame = 0, double fill = 1) { return {name, frame, Count::none, fill}; }
constexpr Sign number(Count c) { return {nullptr, 0, c}; }

// What the modes send, in the pictures the player then sees fall; the fills are measured from the
// frames' solid parts (tools/art/measure_shapes.py).
constexpr Sign kBomb = picture("spr_bomb", 0, 0.92);
constexpr Sign kMovingBomb = picture("spr_moving_bomb", 0, 0.77);
constexpr Sign kRock = picture("spr_rock", 0, 0.94);
constexpr Sign kPlane = picture("spr_enemy_plane_01", 0, 0.76);
constexpr Sign kHelicopter = picture("spr_clasico_helicoptero_01", 5, 0.81);  // frame 5 flies level
constexpr Sign kEnemyMissile = picture("spr_enemy_missile", 0, 0.94);
constexpr Sign kMeteor = picture("spr_random_meteor", 0, 0.76);
constexpr Sign kPaintStain = picture("spr_paint_stain", 0, 0.84);
constexpr Sign kSnake = picture("spr_snake_01", 0, 0.95);
constexpr Sign kBall = picture("spr_divozurir_ball_400", 0, 0.92);
constexpr Sign kDodgeRock = picture("spr_dodge_rock", 0, 0.77);
constexpr Sign kBoss = picture("spr_battle_boss_01", 0, 0.83);
constexpr Sign kBossShot = picture("spr_boss_shot_aimed", 0, 0.83);
// What wins or scores.
constexpr Sign kClock = picture("spr_time_clock", 0, 0.84);
constexpr Sign kCoin = picture("spr_racing_coin", 0, 0.89);
constexpr Sign kMedal = picture("spr_medallas", 0, 0.8);

using Group = std::vector<Sign>;

// These cost a heart each when they touch the craft: the hearts running out ends the run.
Group cost_a_heart(std::initializer_list<Sign> things) {
  Group g(things);
  g.push_back(icon(GoalIcon::gives));
  g.push_back(icon(GoalIcon::heart_broken));
  return g;
}
// Its touch ends the run, whatever the hearts.
Group ends_the_run(Sign thing) { return {thing, icon(GoalIcon::gives), icon(GoalIcon::skull)}; }
// Collect the clocks of the goal and the stage is won.
Group clocks_win() {
  return {kClock,
          icon(GoalIcon::times),
          number(Count::goal),
          icon(GoalIcon::gives),
          icon(GoalIcon::flag),
          number(Count::stage)};
}
// Shoot the boss down and the stage is won.
Group boss_wins(Sign boss) {
  return {icon(GoalIcon::crosshair), boss, icon(GoalIcon::gives), icon(GoalIcon::flag), number(Count::stage)};
}
// What scores, and the best to beat.
Group scores(std::initializer_list<Sign> by, Sign score = icon(GoalIcon::star)) {
  Group g(by);
  g.push_back(icon(GoalIcon::gives));
  g.push_back(score);
  return g;
}
Group best() { return {icon(GoalIcon::trophy), number(Count::best)}; }

double digits_width(const std::string& s, Font font) {
  // Room for a digit of the widest script's font at the size, a little more than its advance.
  const double size = font == Font::f12 ? 12 : font == Font::f15 ? 15 : font == Font::f20 ? 20 : 30;
  return static_cast<double>(s.size()) * size * 0.8;
}

}  // namespace

const ModeGoals& goals_of(ModeId id) {
  using M = ModeId;
  // Rows in the order of ModeId, each with what its levels really send first. Classic and Battle
  // are won by shooting the boss down; every Battle boss kills at a touch, its body, its ships and
  // its rocks alike, its shots cost a heart. Racing's coin that falls past the bottom costs a heart.
  static const std::vector<ModeGoals> kRows = {
      {M::clasico, nullptr, {cost_a_heart({kBomb, kEnemyMissile}), boss_wins(kHelicopter)}},
      {M::novato, novato_plan, {cost_a_heart({kBomb, kPlane}), clocks_win()}},
      {M::batalla, nullptr, {ends_the_run(kBoss), cost_a_heart({kBossShot}), boss_wins(kBoss)}, true},
      {M::bomber, bomber_plan, {cost_a_heart({kHelicopter, kPlane, kBomb}), clocks_win()}},
      {M::meteorito, meteorito_plan, {cost_a_heart({kMeteor, kPaintStain}), clocks_win()}},
      {M::divozurir, divozurir_plan, {cost_a_heart({kBall, kHelicopter}), clocks_win()}},
      {M::snake, snake_plan, {cost_a_heart({kSnake, kMovingBomb}), clocks_win()}},
      {M::competicion, nullptr, {cost_a_heart({kBomb, kRock}), scores({icon(GoalIcon::hourglass)}), best()}},
      {M::racing, nullptr, {cost_a_heart({kBomb, icon(GoalIcon::coin_missed)}), scores({kCoin}), best()}},
      {M::destruccion, nullptr, {cost_a_heart({kRock, kPlane}), scores({icon(GoalIcon::crosshair), kBomb}), best()}},
      {M::spaceinvaders, nullptr, {cost_a_heart({kPlane, kMeteor}), scores({kClock}, kMedal), best()}},
      {M::esquivar, nullptr, {cost_a_heart({kDodgeRock, kPlane}), scores({icon(GoalIcon::hourglass)}), best()}},
  };
  return kRows[static_cast<std::size_t>(id)];
}

ShownSign picture_sign(const char* picture, int frame, double fill) { return {picture, frame, {}, fill}; }
ShownSign goal_sign(GoalIcon i) { return picture_sign(kIcons, static_cast<int>(i)); }
ShownSign number_sign(double n) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(n) ? std::trunc(n) : 0.0);
  return {{}, 0, buf};
}

ShownGroups shown(const SignGroups& groups, const GameState& st, const Mode& m) {
  ShownGroups out;
  for (const auto& group : groups) {
    auto& row = out.emplace_back();
    for (const Sign& s : group) {
      if (s.picture) {
        row.push_back(picture_sign(s.picture, s.frame, s.fill));
        continue;
      }
      double n = st.*(m.stage);
      if (s.count == Count::goal) {
        const ModeGoals& row = goals_of(m.id);
        if (!row.plan) continue;
        n = level_goal(row.plan().goal_base, row.plan().goal_divisor, st.*(m.stage));
      }
      row.push_back(number_sign(n));
    }
  }
  return out;
}

namespace {
constexpr double kSignGap = 6, kGroupGap = 30;

// The scale that draws the picture's thing `size` pixels high.
double picture_scale(const SpriteDef& p, const ShownSign& s, double size) {
  return size / (p.height * std::clamp(s.fill, 0.25, 1.0));
}

// A picture takes the width of its thing (assumed as inset in its frame across as down); one
// missing from the catalogue keeps a square's room.
double sign_width(const Runtime& rt, const ShownSign& s, double size, Font font) {
  if (s.picture.empty()) return digits_width(s.number, font);
  const SpriteDef* p = rt.sprite(s.picture);
  if (!p || p->height <= 0) return size;
  return p->width * picture_scale(*p, s, size) * std::clamp(s.fill, 0.25, 1.0);
}
}  // namespace

std::vector<double> sign_centres(const Runtime& rt, const ShownGroups& groups, double cx, double size, Font font) {
  double total = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) total += kGroupGap;
    for (std::size_t i = 0; i < groups[g].size(); ++i)
      total += (i > 0 ? kSignGap : 0) + sign_width(rt, groups[g][i], size, font);
  }
  std::vector<double> out;
  double x = cx - total / 2;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) x += kGroupGap;
    for (std::size_t i = 0; i < groups[g].size(); ++i) {
      if (i > 0) x += kSignGap;
      const double w = sign_width(rt, groups[g][i], size, font);
      out.push_back(x + w / 2);
      x += w;
    }
  }
  return out;
}

RowSpan draw_signs(Runtime& rt, const ShownGroups& groups, double cx, double y, double size, Font font, double alpha) {
  Draw& d = rt.draw();
  const std::vector<double> centres = sign_centres(rt, groups, cx, size, font);
  TextStyle ts;
  ts.font = font;
  ts.halign = HAlign::left;  // from the picture before it, whatever the digits' real width
  ts.valign = VAlign::middle;
  ts.alpha = alpha;
  RowSpan span{cx, cx};
  std::size_t k = 0;
  for (const auto& group : groups)
    for (const ShownSign& s : group) {
      const double x = centres[k++];
      const double w = sign_width(rt, s, size, font);
      span.left = std::min(span.left, x - w / 2);
      span.right = std::max(span.right, x + w / 2);
      if (s.picture.empty()) {
        shadowed_text(d, x - w / 2, y, s.number, ts);
        continue;
      }
      if (const SpriteDef* p = rt.sprite(s.picture); p && p->height > 0) {
        const double scale = picture_scale(*p, s, size);
        d.sprite(*p, s.frame, x, y, scale, scale, 0, kWhite, alpha);
      }
    }
  return span;
}

}  // namespace vx
