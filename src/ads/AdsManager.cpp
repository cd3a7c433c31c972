#include "ads/AdsManager.h"

#include "platform/ComponentRegistry.h"

namespace {
const auto reg = ComponentType<AdsManager>("AdsManager");
} // namespace
