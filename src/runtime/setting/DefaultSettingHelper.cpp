/*
 * Binds the main settings container to its file: the constructors fix the path and a serializer
 * for version 0, and loading and saving hand all three to SettingFile.
 */
#include "src/runtime/setting/DefaultSettingHelper.h"

#include <algorithm>

#include "platform/core/Paths.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameLogic {

DefaultSettingHelper::DefaultSettingHelper() : DefaultSettingHelper(Platform::Paths::DataFolder() / FileName) {}

DefaultSettingHelper::DefaultSettingHelper(const std::filesystem::path& filePath)
    : m_FilePath(filePath.string()), m_Serializer(DefaultSettingSerializer::WithVersion0()) {
    // Stores one separator style: a\b becomes a/b.
    std::replace(m_FilePath.begin(), m_FilePath.end(), '\\', '/');
}

bool DefaultSettingHelper::Load() { return SettingFile::Load(m_FilePath, m_Settings, m_Serializer); }

bool DefaultSettingHelper::Save() { return SettingFile::Save(m_FilePath, m_Settings, m_Serializer); }

}  // namespace GameLogic
