/*
 * Each opener reads its address from the app config at the call, falls back to the shipped default
 * and returns the browser's result.
 */
#include "src/ui/shop/StorePages.h"

#include "platform/core/AppConfig.h"
#include "platform/engine/Browser.h"

namespace GameLogic::StorePages {

bool OpenPetStorePage() { return Platform::OpenInBrowser(Platform::AppConfig::Instance().GetString(PetStorePageKey, DefaultPetStorePage)); }

bool OpenMonthCardStorePage() {
    return Platform::OpenInBrowser(Platform::AppConfig::Instance().GetString(MonthCardStorePageKey, DefaultMonthCardStorePage));
}

}  // namespace GameLogic::StorePages
