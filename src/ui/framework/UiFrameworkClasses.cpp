// The classes of src/ui/framework in the game module (see src/runtime/GameModule.h).
#include "src/base/ObjectPool.h"
#include "src/runtime/GameModule.h"
#include "src/ui/framework/RedDotTrie.h"
#include "src/ui/framework/RedPointSystem.h"

namespace GameLogic {

void RegisterUiFrameworkClasses(Platform::CodeModuleBuilder& module) {
    // Trie nodes are pooled by the object pool, which makes them by class.
    module.Add<TrieNode>().Derives<IRecycle>();
    module.Add<RedPointSystem>().Derives<ILogicSys>();
}

}  // namespace GameLogic
