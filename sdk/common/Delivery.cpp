#include "sdk/common/Delivery.h"

#include "sdk/common/Runtime.h"

namespace sdk {

void Notify(const char* network, Kind kind, std::function<void()> notification) {
    Runtime& rt = Runtime::Get();
    if (rt.Behaviour(network, kind).fault == Fault::DeliverTwice) rt.Deliver(notification);
    rt.Deliver(std::move(notification));
}

void AnswerLoad(const char* network, Kind kind, std::function<void()> filled, std::function<void(std::string)> failed) {
    Runtime& rt = Runtime::Get();
    const KindBehaviour& b = rt.Behaviour(network, kind);
    if (b.fault == Fault::NeverAnswers) return;
    rt.After(b.latencyFrames, [network, kind, filled = std::move(filled), failed = std::move(failed)] {
        Runtime& r = Runtime::Get();
        const KindBehaviour& now = r.Behaviour(network, kind);
        const double draw = r.Draw();  // drawn for every answer, so faults never shift later draws
        if (now.fault == Fault::LoadError)
            failed(now.errorMessage);
        else if (now.fault == Fault::NoFill || draw >= now.fillRate)
            failed("No fill");
        else
            filled();
    });
}

bool ShowRefused(const char* network, Kind kind) { return Runtime::Get().Behaviour(network, kind).fault == Fault::ShowFails; }

Picture TestPicture(int size, unsigned char r, unsigned char g, unsigned char b) {
    Picture p;
    p.width = p.height = size;
    p.rgba.resize(static_cast<size_t>(size) * size * 4);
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
