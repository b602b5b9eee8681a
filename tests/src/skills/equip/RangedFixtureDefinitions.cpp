// The ranged skill tests' fixture lives in their folder; its definitions are compiled into this
// test program as well, which links no other folder's tests.
#include "tests/src/skills/ranged/RangedFixture.cpp"  // NOLINT(bugprone-suspicious-include)
