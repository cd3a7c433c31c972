#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "server_api/JsonDictionary.h"

#include <string>

class Button;
class GameObject;
struct HttpResponse;

// The friends panel's account removal: each opening of the panel asks the server whether the stored
// account exists (the remove button shows only then); removal is confirmed in a dialog and, once the
// server has deleted the account, wipes every local value.
class BonusManager : public Component {
  public:
    static constexpr const char* CONTAINER_NAME = "FriendsBonusContaner";
    static constexpr const char* REMOVE_ACCOUNT_BUTTON = "RemoveAccountButton";
    static constexpr const char* REMOVE_QUESTION =
        "Do you really want to permanently delete your account and all associated data, your coins, bonuses, "
        "progress, experience? This action cannot be undone.";

    std::string currentEmail;
    std::string currentPassword;
    Ref<GameObject> removeAccountGo;
    Ref<Button> removeAccountButton;

    void OnCreated() override;
    void OnDestroyed() override;

    void CheckIsExistUserOnServerAndGetSubscribeParams();
    void ResponseAuthHandler(const HttpResponse& response);
    void OnRemoveAccountButtonHandler();
    void ResponseRemoveAccountHandler(const HttpResponse& response);
    JsonDictionary GetRequestLoginData();
    static void ClearLoginData();

  private:
    void SetRemoveShown(bool shown);
    Ref<GameObject> container;
};
