#pragma once
// What the autopilot's screen steps share: waits, screenshots, lines, counts for the report, and the
// list of steps taken at each visit of the menu. A screen's steps live in their own file below
// app/emberhold/autopilot/ and register themselves with `RegisterMenuStep`.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tasks/Task.h"
#include "src/data/EquipData.h"

namespace Platform {
class RecycledView;
class UINode;
}  // namespace Platform

namespace GameMain::Pilot {

// How long a screen may take to come up before the autopilot calls it stuck.
inline constexpr double ScreenWaitSeconds = 60.0;
// Waits up to this long are for things that may not happen (a popup, a close): they get no
// wall-clock time of their own (see WaitFor).
inline constexpr double ShortWaitSeconds = 5.0;

// Waits until the condition holds, at most `seconds` of game time (and as much wall-clock time, up
// to 20 s, for asset loads; none for a short wait); whether it held.
Platform::Task<bool> WaitFor(std::function<bool()> condition, double seconds);
// Closes a form by its close button ("{form}/Panel/m_CloseBtn", the details' in its close frame) and waits
// until it is gone.
Platform::Task<> CloseForm(std::string form);
// One screenshot of each name, into the requested folder (none without one).
void Shot(const std::string& name);
// A line on standard output.
void Say(const std::string& line);
bool InBattle();
bool MenuShown();
int64_t RoleGold();
int BackpackSize();
// The row of a recycled list or grid that shows item `index`, the view at `path` scrolled towards it
// a few notches at a time until it is shown; none when it never comes into view.
Platform::Task<const Platform::UINode*> ScrollToShown(std::string path, const Platform::RecycledView* view, int index);
// Whether the role in play could wear the item (it has an equipment row naming its career or none).
bool FitsRole(const GameLogic::EquipData::EquipItemData& item);
// The fewest skill stones the next enhancement of a learned active skill (one its details offer to
// enhance) costs; 0 when there is none.
int64_t NextSkillEnhanceCost();
// Adds to one of the report's "screens" counts.
void Count(const std::string& key, int n = 1);

// A step taken at every visit of the menu, after the equipment, skill tree and peak screens, in
// `Order` (then name); a step of negative order before them (a page that opened over the menu by
// itself). Its result false is logged; the run goes on.
struct MenuStep {
    int Order = 0;
    std::string Name;
    std::function<Platform::Task<bool>()> Run;
};
// For a file-scope registration: `const bool registered = RegisterMenuStep(...);`.
bool RegisterMenuStep(int order, std::string name, std::function<Platform::Task<bool>()> step);

}  // namespace GameMain::Pilot
