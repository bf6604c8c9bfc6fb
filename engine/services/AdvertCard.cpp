/*
 * Builds the demo network's advert card and keeps it in step with the advert. open returns a live
 * card or builds a new one; each update passes the elapsed real time to the network, and follow
 * then copies the network's state into the labels, bar and button, or destroys the card when no
 * advert is showing. The network holds the advert's state, while the card keeps only its last
 * clock reading and references to its widgets.
 */
#include "engine/services/AdvertCard.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::services {
namespace {

// Above every canvas of the game.
constexpr int32_t kCardSortOrder = 10000;

const Color kBackdrop{0.04f, 0.06f, 0.11f, 0.96f};
const Color kPanel{0.12f, 0.36f, 0.62f, 1.0f};
const Color kBarEmpty{0.05f, 0.12f, 0.22f, 1.0f};
const Color kBarFull{0.98f, 0.76f, 0.18f, 1.0f};
const Color kCloseColour{0.92f, 0.27f, 0.22f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kSmallPrint{0.72f, 0.8f, 0.9f, 1.0f};
// An interstitial gives nothing: its card only says what it is.
constexpr const char* kInterstitialTitle = "Advert";

// Null when the current network is of another type. It is looked up on each use because setCurrent
// can replace the network while a card is open.
DemoAdNetwork* demoNetwork() { return dynamic_cast<DemoAdNetwork*>(&AdNetwork::current()); }

// An element centred at `centre` (canvas units from its parent's centre) of a fixed size.
RectTransform& element(World& world, const char* name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
    SceneObject& object = world.createObject(name, &parent);
    RectTransform& rect = object.useTransform<RectTransform>();
    rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.setAnchoredPosition(centre);
    rect.setSizeDelta(size);
    return rect;
}

Image& image(RectTransform& rect, Color color, const char* sprite = "") {
    Image& made = rect.object().add<Image>();
    made.color = color;
    made.sprite = sprite;
    return made;
}

Text& text(RectTransform& rect, std::string words, float size) {
    Text& made = rect.object().add<Text>();
    made.text = std::move(words);
    made.fontSize = size;
    made.color = kWhite;
    made.alignment = HorizontalAlign::Center;
    return made;
}

std::string countdownText(const DemoAdNetwork& network) {
    if (network.hasPlayedToEnd())
        return network.showing() == DemoAdNetwork::Showing::Rewarded ? AdvertCard::kRewardEarned
                                                                     : AdvertCard::kCanClose;
    // Rounding up makes 4.2 seconds read as 5 and 0.3 as 1, so the text never says 0 while time is
    // left.
    const int seconds = static_cast<int>(std::ceil(network.secondsLeft()));
    if (network.showing() == DemoAdNetwork::Showing::Rewarded)
        return "Reward in " + std::to_string(seconds) + " s";
    return "Close in " + std::to_string(seconds) + " s";
}

}  // namespace

AdvertCard& AdvertCard::open(World& world) {
    // A card already marked for destruction is passed over, so an advert that starts just after
    // another ended gets a new card instead of one about to vanish.
    for (AdvertCard* card : world.findAll<AdvertCard>()) {
        if (!card->object().isDestroyPending()) return *card;
    }
    SceneObject& root = world.createObject("AdvertCard");
    root.keepAcrossScenes();
    root.useTransform<RectTransform>();
    root.add<Canvas>().sortOrder = kCardSortOrder;
    AdvertCard& card = root.add<AdvertCard>();
    // Counting starts from now. If the card opens at 120.0 and first updates at 120.02, the advert
    // advances by 0.02 seconds, not by the whole 120.02.
    card.lastRealtime_ = world.clock().realtime;

    SceneObject& backdrop = world.createObject("Backdrop", &root.transform());
    RectTransform& backdropRect = backdrop.useTransform<RectTransform>();
    backdropRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdropRect.setSizeDelta({0.0f, 0.0f});
    image(backdropRect, kBackdrop);

    RectTransform& panel = element(world, "Panel", backdropRect, {0.0f, 0.0f}, {1100.0f, 640.0f});
    image(panel, kPanel, "rounded");
    card.titleLabel =
        text(element(world, "Title", panel, {0.0f, 200.0f}, {1060.0f, 110.0f}), kInterstitialTitle, 64.0f);
    card.placementLabel =
        text(element(world, "Placement", panel, {0.0f, 115.0f}, {1000.0f, 44.0f}), "", 28.0f);
    card.placementLabel->color = kSmallPrint;
    RectTransform& bar = element(world, "Bar", panel, {0.0f, 10.0f}, {860.0f, 44.0f});
    image(bar, kBarEmpty);
    // The fill has the same centre and size as the bar, so a full one covers it exactly.
    card.progressBar = image(element(world, "Fill", bar, {0.0f, 0.0f}, {860.0f, 44.0f}), kBarFull);
    card.countdownLabel =
        text(element(world, "Countdown", panel, {0.0f, -80.0f}, {1000.0f, 64.0f}), "", 52.0f);

    RectTransform& close = element(world, "Close", panel, {0.0f, -220.0f}, {380.0f, 120.0f});
    image(close, kCloseColour, "rounded");
    Button& button = close.object().add<Button>();
    // The button finds its handler by name, so this string must match the one registered in
    // methods.
    button.onClick.bind({Ref<SceneObject>(root), "", "CloseAdvert", {}});
    card.closeButton = button;
    text(element(world, "Label", close, {0.0f, 0.0f}, {380.0f, 120.0f}), "Close", 56.0f);

    // Fills the labels before the first update. The network must already be showing its advert at
    // this point, or follow would mark the new card for destruction.
    card.follow();
    return card;
}

void AdvertCard::methods(Methods<AdvertCard> m) { m.add("CloseAdvert", &AdvertCard::CloseAdvert); }

// The reading is stored before anything else runs, so each stretch of time is counted once. The
// network advances before follow, which lets the labels show this frame's countdown.
void AdvertCard::onUpdate() {
    const double now = world().clock().realtime;
    const double elapsed = now - lastRealtime_;
    lastRealtime_ = now;
    if (DemoAdNetwork* network = demoNetwork()) network->update(elapsed);
    follow();
}

void AdvertCard::CloseAdvert() {
    // The network may refuse, in which case the advert goes on and the card stays.
    if (DemoAdNetwork* network = demoNetwork()) network->close();
    // The outcome's handler may have started the next advert on this same card.
    follow();
}

bool AdvertCard::follow() {
    DemoAdNetwork* network = demoNetwork();
    if (network == nullptr || !network->isShowing()) {
        // follow can run again before the object is really gone, for instance from a press and an
        // update in the same frame; the check keeps it from being destroyed twice.
        if (!object().isDestroyPending()) engine::destroy(object());
        return false;
    }
    if (titleLabel) titleLabel->text = network->reward().empty() ? kInterstitialTitle : network->reward();
    if (placementLabel) placementLabel->text = "placement: " + network->placement();
    if (countdownLabel) countdownLabel->text = countdownText(*network);
    if (progressBar) progressBar->setFillAmount(static_cast<float>(network->progress()));
    if (closeButton) closeButton->interactable = network->canClose();
    return true;
}

}  // namespace engine::services
