#include "account/LeadersManager.h"

#include "platform/ComponentRegistry.h"

namespace {
const auto reg = ComponentType<LeadersManager>("LeadersManager");
} // namespace

void LeadersManager::DisplayLeadersBoard(LeaderMode mode) {
    (void)mode;
}
