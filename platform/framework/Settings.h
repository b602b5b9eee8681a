#pragma once
// The settings store: typed values by text key, kept in memory and saved to a file by a helper.
// The store checks names and forwards every call to its helper (the game supplies it, see
// GameLogic::DefaultSettingHelper). Main thread only.
//
// Failures that are exceptions (catch SettingError, or std::exception at a frame-loop entry):
// an empty name ("Setting name is invalid."), a stored value that is not a number read as bool,
// int or float, GetObject of an absent name; JSON that does not fit a record throws Json::JsonError.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace Platform {

class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What sits behind the store: the owner of the settings container and of its file.
class ISettingHelper {
public:
    virtual ~ISettingHelper() = default;

    virtual bool Load() = 0;
    virtual bool Save() = 0;

    virtual int Count() const = 0;
    virtual std::vector<std::string> GetAllSettingNames() const = 0;
    // Clears the list first; a null list throws SettingError("Results is invalid.").
    virtual void GetAllSettingNames(std::vector<std::string>* results) const = 0;
    virtual bool HasSetting(std::string_view name) const = 0;
    virtual bool RemoveSetting(std::string_view name) = 0;
    virtual void RemoveAllSettings() = 0;

    // Without a default an absent name logs "Setting '{0}' is not exist." and gives false, 0, 0 or "".
    virtual bool GetBool(std::string_view name) const = 0;
    virtual bool GetBool(std::string_view name, bool defaultValue) const = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual int GetInt(std::string_view name) const = 0;
    virtual int GetInt(std::string_view name, int defaultValue) const = 0;
    virtual void SetInt(std::string_view name, int value) = 0;
    virtual float GetFloat(std::string_view name) const = 0;
    virtual float GetFloat(std::string_view name, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    virtual std::string GetString(std::string_view name) const = 0;
    virtual std::string GetString(std::string_view name, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view name, std::string_view value) = 0;
};

class SettingStore {
public:
    // The app's store.
    static SettingStore& Instance();

    SettingStore() = default;
    SettingStore(const SettingStore&) = delete;
    SettingStore& operator=(const SettingStore&) = delete;

    // Takes the helper and loads the file once; a failed load logs the error "Load settings failure."
    // and the store goes on with what was loaded.
    void Start(std::unique_ptr<ISettingHelper> helper);
    bool IsStarted() const { return m_Helper != nullptr; }
    // Drops the helper without saving (tests, shutdown).
    void Stop() { m_Helper.reset(); }
    // Throws SettingError before Start.
    ISettingHelper& Helper() const;

    // The union id of the store account logged in at start-up; empty before that. Not saved.
    std::string VorlixUnionId;

    bool Save();
    int Count() const;
    std::vector<std::string> GetAllSettingNames() const;
    void GetAllSettingNames(std::vector<std::string>* results) const;
    bool HasSetting(std::string_view name) const;
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings();

    bool GetBool(std::string_view name) const;
    bool GetBool(std::string_view name, bool defaultValue) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name) const;
    int GetInt(std::string_view name, int defaultValue) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name) const;
    std::string GetString(std::string_view name, std::string_view defaultValue) const;
    void SetString(std::string_view name, std::string_view value);

    // A record stored as its JSON text. Without a default an absent name logs the warning and throws
    // SettingError; text that does not fit T throws Json::JsonError.
    template <class T>
    T GetObject(std::string_view name) const {
        std::string text = GetString(name);
        if (!Helper().HasSetting(name)) ThrowAbsent(name);
        return Json::Deserialize<T>(text);
    }
    template <class T>
    T GetObject(std::string_view name, T defaultValue) const {
        CheckName(name);
        if (!Helper().HasSetting(name)) return defaultValue;
        return Json::Deserialize<T>(Helper().GetString(name));
    }
    template <class T>
    void SetObject(std::string_view name, const T& value) {
        SetString(name, Json::Serialize(value));
    }

private:
    static void CheckName(std::string_view name);
    [[noreturn]] static void ThrowAbsent(std::string_view name);

    std::unique_ptr<ISettingHelper> m_Helper;
};

}  // namespace Platform
