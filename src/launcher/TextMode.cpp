/*
 * Gives the launcher's texts a lookup by name and lets a JSON asset replace most of them. Field
 * maps a name to the member of that name, and the name table lists the same names so code can walk
 * all the fields. InitConfigData reads the asset into a copy, and only when every known member
 * proves to be text does it copy the replaceable fields back into the shared LoadText. Screens
 * read that one instance, so the asset has to be applied before a screen copies its texts.
 */
#include "src/launcher/TextMode.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace GameMain {

namespace {
// Each name here needs a branch in Field, because InitConfigData dereferences Field(name) without
// a null test. The size is written out: a name removed without lowering 54 leaves an empty entry
// at the end, for which Field returns null.
constexpr std::array<std::string_view, 54> Names = {
        "Label_Load_Progress",
        "Label_Load_FirstUnpack",
        "Label_Load_Unpacking",
        "Label_Load_Checking",
        "Label_Load_Checked",
        "Label_Load_Package",
        "Label_Load_Plantform",
        "Label_Load_Notice",
        "Label_Load_Force",
        "Label_Load_Force_WIFI",
        "Label_Load_Force_NO_WIFI",
        "Label_Load_Error",
        "Label_Load_FirstEntrerGame_Error",
        "Label_Load_UnpackComplete",
        "Label_Load_UnPackError",
        "Label_Load_Load_Progress",
        "Label_Load_Download_Progress",
        "Label_Load_Init",
        "Label_Net_UnReachable",
        "Label_Net_ReachableViaCarrierDataNetwork",
        "Label_Net_Error",
        "Label_Net_Changed",
        "Label_Data_Empty",
        "Label_Memory_Low",
        "Label_Memory_Low_Load",
        "Label_Memory_UnZip_Low",
        "Label_App_id",
        "Label_Res_id",
        "Label_Clear_Comfirm",
        "Label_RestartApp",
        "Label_DownLoadFailed",
        "Label_ClearConfig",
        "Label_RegionInfoIllegal",
        "Label_RemoteUrlisNull",
        "Label_FirstPackageNotFound",
        "Label_RequestReginInfo",
        "Label_RequestTimeOut",
        "Label_Region_ArgumentError",
        "Label_Region_IndexOutOfRange",
        "Label_Region_NonConfigApplication",
        "Label_Region_SystemError",
        "Label_PreventionOfAddiction",
        "Label_Btn_Update",
        "Label_Btn_Ignore",
        "Label_Btn_Package",
        "Label_Dlc_ConfigVerificateStage",
        "Label_Dlc_ConfigLoadingStage",
        "Label_Dlc_AssetsLoading",
        "Label_Dlc_LoadingFinish",
        "Label_Dlc_Load_Force_WIFI",
        "Label_Dlc_Load_Force_NO_WIFI",
        "Label_Had_Update",
        "Label_RequestVersionIng",
        "Label_RequestVersionInfo",
};
}  // namespace

// The span points at the constant table in this file, so it stays valid for the whole run and
// callers must not free or change anything through it.
std::span<const std::string_view> TextMode::FieldNames() { return Names; }

// Compares the whole name, case included, against one member after another. The pointer leads into
// this object, so it lives as long as the object does, and writing through it changes the text for
// every later reader. A new member needs a branch here and an entry in Names.
std::string* TextMode::Field(std::string_view name) {
    if (name == "Label_Load_Progress") return &Label_Load_Progress;
    if (name == "Label_Load_FirstUnpack") return &Label_Load_FirstUnpack;
    if (name == "Label_Load_Unpacking") return &Label_Load_Unpacking;
    if (name == "Label_Load_Checking") return &Label_Load_Checking;
    if (name == "Label_Load_Checked") return &Label_Load_Checked;
    if (name == "Label_Load_Package") return &Label_Load_Package;
    if (name == "Label_Load_Plantform") return &Label_Load_Plantform;
    if (name == "Label_Load_Notice") return &Label_Load_Notice;
    if (name == "Label_Load_Force") return &Label_Load_Force;
    if (name == "Label_Load_Force_WIFI") return &Label_Load_Force_WIFI;
    if (name == "Label_Load_Force_NO_WIFI") return &Label_Load_Force_NO_WIFI;
    if (name == "Label_Load_Error") return &Label_Load_Error;
    if (name == "Label_Load_FirstEntrerGame_Error") return &Label_Load_FirstEntrerGame_Error;
    if (name == "Label_Load_UnpackComplete") return &Label_Load_UnpackComplete;
    if (name == "Label_Load_UnPackError") return &Label_Load_UnPackError;
    if (name == "Label_Load_Load_Progress") return &Label_Load_Load_Progress;
    if (name == "Label_Load_Download_Progress") return &Label_Load_Download_Progress;
    if (name == "Label_Load_Init") return &Label_Load_Init;
    if (name == "Label_Net_UnReachable") return &Label_Net_UnReachable;
    if (name == "Label_Net_ReachableViaCarrierDataNetwork") return &Label_Net_ReachableViaCarrierDataNetwork;
    if (name == "Label_Net_Error") return &Label_Net_Error;
    if (name == "Label_Net_Changed") return &Label_Net_Changed;
    if (name == "Label_Data_Empty") return &Label_Data_Empty;
    if (name == "Label_Memory_Low") return &Label_Memory_Low;
    if (name == "Label_Memory_Low_Load") return &Label_Memory_Low_Load;
    if (name == "Label_Memory_UnZip_Low") return &Label_Memory_UnZip_Low;
    if (name == "Label_App_id") return &Label_App_id;
    if (name == "Label_Res_id") return &Label_Res_id;
    if (name == "Label_Clear_Comfirm") return &Label_Clear_Comfirm;
    if (name == "Label_RestartApp") return &Label_RestartApp;
    if (name == "Label_DownLoadFailed") return &Label_DownLoadFailed;
    if (name == "Label_ClearConfig") return &Label_ClearConfig;
    if (name == "Label_RegionInfoIllegal") return &Label_RegionInfoIllegal;
    if (name == "Label_RemoteUrlisNull") return &Label_RemoteUrlisNull;
    if (name == "Label_FirstPackageNotFound") return &Label_FirstPackageNotFound;
    if (name == "Label_RequestReginInfo") return &Label_RequestReginInfo;
    if (name == "Label_RequestTimeOut") return &Label_RequestTimeOut;
    if (name == "Label_Region_ArgumentError") return &Label_Region_ArgumentError;
    if (name == "Label_Region_IndexOutOfRange") return &Label_Region_IndexOutOfRange;
    if (name == "Label_Region_NonConfigApplication") return &Label_Region_NonConfigApplication;
    if (name == "Label_Region_SystemError") return &Label_Region_SystemError;
    if (name == "Label_PreventionOfAddiction") return &Label_PreventionOfAddiction;
    if (name == "Label_Btn_Update") return &Label_Btn_Update;
    if (name == "Label_Btn_Ignore") return &Label_Btn_Ignore;
    if (name == "Label_Btn_Package") return &Label_Btn_Package;
    if (name == "Label_Dlc_ConfigVerificateStage") return &Label_Dlc_ConfigVerificateStage;
    if (name == "Label_Dlc_ConfigLoadingStage") return &Label_Dlc_ConfigLoadingStage;
    if (name == "Label_Dlc_AssetsLoading") return &Label_Dlc_AssetsLoading;
    if (name == "Label_Dlc_LoadingFinish") return &Label_Dlc_LoadingFinish;
    if (name == "Label_Dlc_Load_Force_WIFI") return &Label_Dlc_Load_Force_WIFI;
    if (name == "Label_Dlc_Load_Force_NO_WIFI") return &Label_Dlc_Load_Force_NO_WIFI;
    if (name == "Label_Had_Update") return &Label_Had_Update;
    if (name == "Label_RequestVersionIng") return &Label_RequestVersionIng;
    if (name == "Label_RequestVersionInfo") return &Label_RequestVersionInfo;
    // Unknown names, the empty one included, end here; InitConfigData relies on null to skip
    // foreign keys.
    return nullptr;
}

LoadText& LoadText::Instance() {
    // Created on first use and never deleted, so references to its texts stay valid even while
    // other static objects are being destroyed at exit.
    static LoadText* text = new LoadText();
    return *text;
}

// A linear search over the kept names. A name that is no field at all also gives true, so this
// does not test whether a field exists.
bool LoadText::IsReplaceable(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kept = {
        "Label_Dlc_ConfigVerificateStage", "Label_Dlc_ConfigLoadingStage", "Label_Dlc_AssetsLoading",
        "Label_Dlc_LoadingFinish",         "Label_Dlc_Load_Force_WIFI",    "Label_Dlc_Load_Force_NO_WIFI",
        "Label_Had_Update",                "Label_RequestVersionIng",      "Label_RequestVersionInfo",
    };
    for (std::string_view k : kept) {
        if (k == name) return false;
    }
    return true;
}

void LoadText::InitConfigData(const std::optional<std::string>& asset) {
    if (!asset) return;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches together with valid JSON of another kind, such as an array.
    nlohmann::json root = nlohmann::json::parse(*asset, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Platform::Log::Error("The launcher text asset is no JSON object; the built-in texts stay.");
        return;
    }
    // Checked as a whole first, so a half-read asset never mixes with the built-in texts.
    TextMode read = *this;
    // Stays false for an empty object or one with only foreign keys. The copy above starts from
    // the current table, so after a second asset the fields it does not name keep what the first
    // one set.
    bool any = false;
    for (const auto& [key, value] : root.items()) {
        std::string* field = read.Field(key);
        if (field == nullptr) continue;  // a member the table does not have
        // This runs before IsReplaceable is asked, so a number under one of the nine kept names
        // also rejects the whole asset. With Label_Btn_Update as text and Label_App_id as 5,
        // neither is changed. An empty string counts as text and blanks its field.
        if (!value.is_string()) {
            Platform::Log::Error("The launcher text asset's '{0}' is no text; the built-in texts stay.", key);
            return;
        }
        *field = value.get<std::string>();
        // A kept name sets this too; the loop below then copies back only unchanged values.
        any = true;
    }
    if (!any) return;
    for (std::string_view name : Names) {
        // Both lookups succeed because the names come from the table. Values are taken as they
        // stand, so a replacement for a text that is formatted later, such as Label_App_id, has to
        // carry its own {0} for the value to appear.
        if (IsReplaceable(name)) *Field(name) = *read.Field(name);
    }
}

}  // namespace GameMain
