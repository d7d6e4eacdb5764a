/*
 * Turns the configured test behaviour of a network and ad kind into what a simulated library does:
 * how a load is answered, when an ad expires, how a show runs and how notifications go out. The
 * functions keep no state of their own; the clock, the random draws and the queues belong to
 * Runtime.
 */
#include "sdk/common/Delivery.h"

#include "sdk/common/Runtime.h"

namespace sdk {

void Notify(const char* network, Kind kind, std::function<void()> notification) {
    Runtime& rt = Runtime::Get();
    // The first delivery takes a copy, because the second one below moves the notification away.
    if (rt.Behaviour(network, kind).fault == Fault::DeliverTwice) rt.Deliver(notification);
    rt.Deliver(std::move(notification));
}

void AnswerLoad(const char* network, Kind kind, std::function<void()> filled, std::function<void(std::string)> failed) {
    Runtime& rt = Runtime::Get();
    // Returns before the request is counted, so unanswered loads do not use up the rate limit.
    if (rt.Behaviour(network, kind).fault == Fault::NeverAnswers) return;
    // Counted at the time of the request, so waiting for the start or the latency does not shift
    // it within the rate window.
    const bool admitted = rt.AdmitRequest(network, kind);
    // A request made while the library starts waits for the start, then takes its latency.
    rt.AfterInitialisation(network, [network, kind, admitted, filled = std::move(filled), failed = std::move(failed)] {
        Runtime& r = Runtime::Get();
        r.After(r.Behaviour(network, kind).latencyFrames, [network, kind, admitted, filled, failed] {
            Runtime& now = Runtime::Get();
            // The behaviour is read again here, so a configuration changed while the request was
            // pending decides the answer.
            const KindBehaviour& b = now.Behaviour(network, kind);
            const double draw = now.Draw();  // drawn for every answer, so faults never shift later draws
            // Only a failed start is caught here; a library that was never started can still fill,
            // so callers must check for that themselves.
            if (now.Initialisation(network) == Runtime::InitState::Failed)
                failed("The library is not initialized");
            else if (b.fault == Fault::LoadError)
                failed(b.errorMessage);
            else if (!admitted || b.fault == Fault::NoFill || draw >= b.fillRate)
                failed("No fill");
            else
                filled();
        });
    });
}

bool Expired(const char* network, Kind kind, uint64_t loadedFrame) {
    Runtime& rt = Runtime::Get();
    const int frames = rt.Behaviour(network, kind).expireFrames;
    // With expireFrames 30, an ad loaded at frame 100 is good through frame 129 and expired at
    // 130. Zero or less means it does not expire.
    return frames > 0 && rt.Frame() >= loadedFrame + static_cast<uint64_t>(frames);
}

bool RewardBeforeClose(const char* network) {
    Runtime& rt = Runtime::Get();
    switch (rt.Behaviour(network, Kind::Rewarded).order) {
        case Order::RewardFirst: return true;
        case Order::CloseFirst: return false;
        // Each call takes a new draw, so a caller should ask once per show and keep the answer.
        case Order::Varies: return rt.Draw() < 0.5;
    }
    return true;
}

void Dress(FullScreenAd& ad, const char* network, Kind kind) {
    const KindBehaviour& b = Runtime::Get().Behaviour(network, kind);
    ad.rewarded = kind == Kind::Rewarded;
    ad.seconds = b.seconds;
    ad.closeAfter = b.closeAfter;
    ad.skipHalfway = b.fault == Fault::VideoSkipped;
}

bool ShowRefused(const char* network, Kind kind) {
    return Runtime::Get().Behaviour(network, kind).fault == Fault::ShowFails;
}

Picture TestPicture(int size, unsigned char r, unsigned char g, unsigned char b) {
    Picture p;
    p.width = p.height = size;
    p.rgba.resize(static_cast<size_t>(size) * size * 4);
    // Four cells a side when size divides by 4: size 64 gives cells of 16 pixels. Sizes below 4
    // use 1, which avoids dividing by zero below.
    const int cell = size / 4 > 0 ? size / 4 : 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool white = ((x / cell) + (y / cell)) % 2 == 1;
            unsigned char* px = &p.rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = white ? 255 : r;
            px[1] = white ? 255 : g;
            px[2] = white ? 255 : b;
            px[3] = 255;
        }
    return p;
}

}  // namespace sdk
