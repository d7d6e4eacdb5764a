#include "engine/ui/HintText.h"

#include "engine/core/GameObject.h"
#include "engine/input/Actions.h"
#include "engine/ui/Text.h"

namespace engine {

void HintText::Awake() { Refresh(); }

// A hidden text is brought up to date as it shows.
void HintText::OnEnable() { Refresh(); }

void HintText::LateUpdate() { Refresh(); }

void HintText::Refresh() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    const bool replaced = !primed_ || text->text != shown_;  // someone put new text in
    if (replaced) template_ = text->text;
    const InputDevice device = Input::LastDevice();
    if (!replaced && device == device_ && Actions::Revision() == revision_) return;
    primed_ = true;
    device_ = device;
    revision_ = Actions::Revision();
    shown_ = template_.find('{') == std::string::npos ? template_ : Actions::Expand(template_, device);
    text->text = shown_;
}

}  // namespace engine
