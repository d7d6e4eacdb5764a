#pragma once

// The common root of the four adapter base classes, so one registry holds every kind.
class AdNetworkAdapter {
public:
    virtual ~AdNetworkAdapter() = default;
};
