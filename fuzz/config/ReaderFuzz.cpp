// Feeds arbitrary bytes to the table reader as a file of one of the 28 tables (chosen by the first
// byte), then to the dumper and the text form: every outcome must be a table or a ConfigError,
// never a crash, a read past the buffer or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigReader.h"
#include "src/config/ConfigTables.h"
#include "src/config/TableCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& codecs = GameLogic::AllTableCodecs();
    const GameLogic::TableCodecInfo& codec = codecs[data[0] % codecs.size()];
    std::span<const uint8_t> file(data + 1, size - 1);
    try {
        auto reader = GameLogic::ConfigReader::View(file, codec.FileName);
        nlohmann::ordered_json rows = codec.Dump(reader);
        (void)rows.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const GameLogic::ConfigError&) {
    }
    // The equipment indexes over whatever rows decoded.
    if (std::string_view(codec.TableClass) == "DREquipTable") {
        try {
            auto reader = GameLogic::ConfigReader::View(file, "drequiptable");
            GameLogic::DREquipTable table(reader);
            for (const auto* row : table.DataList()) (void)row->ToString();
            (void)table.GetSuitData(GameLogic::RoleCareer::Warrior);
            (void)table.GetSuitEquips(GameLogic::RoleCareer::Warrior, 1);
        } catch (const GameLogic::ConfigError&) {
        }
    }
    return 0;
}
