#pragma once
#include "platform/Component.h"
#include "platform/Http.h"
#include "platform/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Button;
class GameObject;
class RectTransform;
class Texture2D;
class UIImage;

// The server-driven banner: asks the server now and then for a picture, a link and its own
// settings, draws the picture on an overlay canvas of its own and opens the link when tapped.
class BmInform : public Component {
  public:
    enum class uiPosition { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    static constexpr float BANNER_WIDTH = 600;
    static constexpr float BANNER_HEIGHT = 100;
    static constexpr int CANVAS_SORTING_ORDER = 30000;

    std::string clickUrl;
    int32_t countErrors = 0;     // editor
    int32_t maxCountErrors = 30; // editor; replaced by the server's value
    float timeReload = 60;       // editor, seconds of game time; replaced by the server's value
    Ref<Button> baGOBotton;
    Ref<UIImage> rawImage;
    Ref<GameObject> canvasGO;
    bool isEnabled = true;                   // editor; replaced by the server's value
    uiPosition baPosition = uiPosition::Top; // editor

    void OnStart() override;
    void OnDestroyed() override;

    // The steps below are the banner's own; tests drive them with answers of their choosing.
    void ResponseLoadInfoHandler(const HttpResponse& response);
    // A texture of the decoded image, or none (counted and logged) when it is not one.
    std::unique_ptr<Texture2D> SetImageFromBase64(std::string_view base64);
    void UpdateImageByTexture(std::unique_ptr<Texture2D> texture);
    static void SetUIPosition(RectTransform& layout, uiPosition position);
    void OnAdClicked();
    const Texture2D* shownTexture() const { return texture.get(); }
    // Whether the request loop has ended for good.
    bool IsStopped() const { return stopped; }

  private:
    static Routine LoadInfoLoop2(BmInform* self);

    std::unique_ptr<Texture2D> texture; // the picture the banner shows
    bool stopped = false;
};
