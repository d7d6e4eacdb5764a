/*
 * Refreshes the HUD's progress figures once a frame from whichever manager is active. The field
 * manager is asked first; while it is active the transport branch is not reached. Both branches
 * write their texts through Put, and the transport branch also fills the bar and opens its panel.
 */
#include "game/field/WorkTally.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/field/Manager.h"
#include "game/field/TransportManager.h"

std::string WorkTally::Percent(const float share) {
    // The small addend lifts a product that float arithmetic leaves a hair under a whole number,
    // so a share of 0.47 cannot slip to 46, while 0.999 still gives 99.
    const int whole = static_cast<int>(std::floor(std::clamp(share, 0.0f, 1.0f) * 100.0f + 1e-4f));
    return std::to_string(whole) + " %";
}

std::string WorkTally::OfTotal(const int done, const int total) {
    // Caps the count at the total: 7 of 6 reads "6 / 6".
    std::string s = std::to_string(std::min(done, total));
    s += " / ";
    s += std::to_string(total);
    return s;
}

void WorkTally::Put(engine::Text* text, const std::string& value) {
    // A changed text is laid out again; most frames change nothing.
    if (text && text->text != value) text->text = value;
}

void WorkTally::Update() {
    if (const Manager* field = Manager::instance.Get(); field && field->isActiveAndEnabled()) {
        const std::string share = Percent(field->DoneShare());
        Put(fieldCount.Get(), share);
        Put(seedCount.Get(), share);
        return;
    }
    const TransportManager* transport = TransportManager::instance.Get();
    if (!transport || !transport->isActiveAndEnabled()) return;
    engine::Image* image = bar.Get();
    if (!image) return;
    if (engine::GameObject* panel = image->gameObject().transform().Parent(); panel && !panel->activeSelf())
        panel->SetActive(true);
    const int total = transport->totalBundles;
    // A total of 0 counts as full, which also avoids dividing by zero.
    const float share = total > 0 ? static_cast<float>(transport->bundlesCollected) / static_cast<float>(total) : 1.0f;
    if (image->fillAmount() != std::min(share, 1.0f)) image->SetFillAmount(share);
    Put(fieldCount.Get(), OfTotal(transport->bundlesCollected, total));
    Put(caption.Get(), transport->flag ? kAllLoadedCaption : kBundlesCaption);
}
