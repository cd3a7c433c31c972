#pragma once
#include "platform/Color.h"
#include "server_api/JsonDictionary.h"

#include <string>

class GameObject;
struct HttpResponse;

// What the friends panel's three components share: finding its widgets (also while the panel is
// closed), its message lines, the click sound, the stored identity and reading an answer's message.
namespace ReferralPanelWidgets {

inline constexpr Color ERROR_COLOR{1, 0, 0, 1};

// The object of that name at or below root, active or not.
GameObject* FindInPanel(GameObject& root, const std::string& name);
template <class T>
T* FindInPanel(GameObject& root, const std::string& name);

// Puts the text into the label of that name below root, in the given colour; a missing label is logged.
void ShowMessage(GameObject& root, const std::string& labelName, const std::string& text, Color color);

void PlayClick();
void PlaySfx(const char* clip);

// The stored e-mail and password (decrypted), empty texts when absent; the HTTP client turns them
// into its token before anything is sent.
JsonDictionary Identity();

// The answer's "message", or the codec's unknown-error text when it has none.
std::string AnswerMessage(const HttpResponse& response);

// A 401 answer means the stored sign-in no longer holds: the player signs in again.
void GoSignIn();

} // namespace ReferralPanelWidgets
