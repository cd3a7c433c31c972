/*
 * Closes a leaderboard container through its slide effect, or by switching it off directly when it
 * has none.
 */
#include "account/LeadersMenuClose.h"

#include "platform/GameObject.h"
#include "presentation/UISlideEffectView.h"

void CloseLeadersThroughMenu(GameObject* leadersContainer) {
    if (!leadersContainer) return;
    if (auto* slide = leadersContainer->GetComponent<UISlideEffectView>()) {
        slide->OnDisableRequest();
        return;
    }
    leadersContainer->SetActive(false);
}
