#pragma once
#include "platform/Component.h"
#include "platform/Http.h"
#include "platform/Ref.h"

class TextLabel;

// The main menu's version line: the build's version, or the server's message when it names a newer one.
class VersionInfoView : public Component {
  public:
    Ref<TextLabel> versionInfoLabel;

    void OnCreated() override;
    void OnStart() override;

  private:
    void ResponseVersionInfoHandler(const HttpResponse& response);
};
