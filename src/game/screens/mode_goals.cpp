#include "game/screens/mode_goals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/modes/bomber.h"
#include "game/modes/divozurir.h"
#include "game/modes/meteorito.h"
#include "game/modes/novato.h"
#include "game/modes/snake.h"
#include "game/shell/drawing.h"

namespace vx {

namespace {

constexpr const char* kIcons = "spr_goal_icons";
constexpr const char* kModeIcons = "spr_seleccion_mundo_icono";

Sign icon(GoalIcon i) { return {kIcons, static_cast<int>(i), Count::none}; }
Sign picture(const char* name) { return {name, 0, Count::none}; }
Sign mode_icon(ModeId id) { return {kModeIcons, mode(id).icon, Count::none}; }
Sign number(Count c) { return {nullptr, 0, c}; }

// The clock the stage modes collect and Medals scores by, and Racing's coin.
const Sign kClock = picture("spr_time_clock");
const Sign kCoin = picture("spr_racing_coin");

// Collect the clocks of the goal; the stage is the number on the line.
SignGroups clock_goal() {
  return {{kClock, icon(GoalIcon::times), number(Count::goal)}, {icon(GoalIcon::flag), number(Count::stage)}};
}
// What scores, and the best to beat.
SignGroups scores_by(Sign what) {
  return {{what, icon(GoalIcon::gives), icon(GoalIcon::star)}, {icon(GoalIcon::trophy), number(Count::best)}};
}

double digits_width(const std::string& s, Font font) {
  // Room for a digit of the widest script's font at the size, a little more than its advance.
  const double size = font == Font::f12 ? 12 : font == Font::f15 ? 15 : font == Font::f20 ? 20 : 30;
  return static_cast<double>(s.size()) * size * 0.72;
}

}  // namespace

const ModeGoals& goals_of(ModeId id) {
  using M = ModeId;
  // Rows in the order of ModeId. Classic and Battle are won by shooting the boss down; every Battle
  // boss kills at a touch, its body, its ships and its rocks alike. Racing's coin that falls past
  // the bottom costs a life.
  static const std::vector<ModeGoals> kRows = {
      {M::clasico,
       nullptr,
       {{icon(GoalIcon::crosshair), mode_icon(M::clasico)}, {icon(GoalIcon::flag), number(Count::stage)}}},
      {M::novato, novato_plan, clock_goal()},
      {M::batalla,
       nullptr,
       {{icon(GoalIcon::crosshair), mode_icon(M::batalla)},
        {mode_icon(M::batalla), icon(GoalIcon::gives), icon(GoalIcon::skull)},
        {icon(GoalIcon::flag), number(Count::stage)}},
       true},
      {M::bomber, bomber_plan, clock_goal()},
      {M::meteorito, meteorito_plan, clock_goal()},
      {M::divozurir, divozurir_plan, clock_goal()},
      {M::snake, snake_plan, clock_goal()},
      {M::competicion, nullptr, scores_by(icon(GoalIcon::hourglass))},
      {M::racing,
       nullptr,
       {{kCoin, icon(GoalIcon::gives), icon(GoalIcon::star)},
        {kCoin, icon(GoalIcon::falls), icon(GoalIcon::heart_broken)},
        {icon(GoalIcon::trophy), number(Count::best)}}},
      {M::destruccion, nullptr, scores_by(icon(GoalIcon::crosshair))},
      {M::spaceinvaders, nullptr, scores_by(kClock)},
      {M::esquivar, nullptr, scores_by(icon(GoalIcon::hourglass))},
  };
  return kRows[static_cast<std::size_t>(id)];
}

ShownSign picture_sign(const char* picture, int frame) { return {picture, frame, {}}; }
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
        row.push_back(picture_sign(s.picture, s.frame));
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

double sign_width(const ShownSign& s, double size, Font font) {
  return s.picture.empty() ? digits_width(s.number, font) : size;
}
}  // namespace

std::vector<double> sign_centres(const ShownGroups& groups, double cx, double size, Font font) {
  double total = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) total += kGroupGap;
    for (std::size_t i = 0; i < groups[g].size(); ++i)
      total += (i > 0 ? kSignGap : 0) + sign_width(groups[g][i], size, font);
  }
  std::vector<double> out;
  double x = cx - total / 2;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) x += kGroupGap;
    for (std::size_t i = 0; i < groups[g].size(); ++i) {
      if (i > 0) x += kSignGap;
      const double w = sign_width(groups[g][i], size, font);
      out.push_back(x + w / 2);
      x += w;
    }
  }
  return out;
}

RowSpan draw_signs(Runtime& rt, const ShownGroups& groups, double cx, double y, double size, Font font, double alpha) {
  Draw& d = rt.draw();
  const std::vector<double> centres = sign_centres(groups, cx, size, font);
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
      const double w = sign_width(s, size, font);
      span.left = std::min(span.left, x - w / 2);
      span.right = std::max(span.right, x + w / 2);
      if (s.picture.empty()) {
        shadowed_text(d, x - w / 2, y, s.number, ts);
        continue;
      }
      if (const SpriteDef* p = rt.sprite(s.picture)) {
        const double scale = size / std::max(p->width, p->height);
        d.sprite(*p, s.frame, x, y, scale, scale, 0, kWhite, alpha);
      }
    }
  return span;
}

}  // namespace vx
