#include "src/data/RedDotUnit.h"

namespace GameLogic {

namespace {
RedDotMarks::Receiver& CurrentReceiver() {
    static RedDotMarks::Receiver receiver;
    return receiver;
}
std::vector<RedDotUnit>& Marks() {
    static std::vector<RedDotUnit> marks;
    return marks;
}
}  // namespace

void RedDotMarks::MarkRedDotUnitDirty(RedDotUnit unit) {
    // Bounded: the list only serves tests and must not grow for the life of the game.
    if (Marks().size() < 4096) Marks().push_back(unit);
    if (CurrentReceiver()) CurrentReceiver()(unit);
}

void RedDotMarks::SetReceiver(Receiver receiver) { CurrentReceiver() = std::move(receiver); }
const std::vector<RedDotUnit>& RedDotMarks::Marked() { return Marks(); }
void RedDotMarks::Clear() { Marks().clear(); }

}  // namespace GameLogic
