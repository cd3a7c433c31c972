#pragma once
#include <cstdint>

// What progress values and game products both offer.
class IProgress {
  public:
    virtual ~IProgress() = default;
    virtual void Inc(int32_t inc) = 0;
    virtual void Dec(int32_t dec) = 0;
    virtual void Set(int32_t progress) = 0;
    virtual void Reset() = 0;
    virtual int32_t Get() = 0;
};
