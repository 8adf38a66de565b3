// bench/AllocationCounter.h — counts the heap allocations made while it lives, so that a
// benchmark can show that its frames allocate nothing. The benchmark programs replace the
// global operator new (AllocationCounter.cpp) to keep the count.
#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

std::uint64_t AllocationsSoFar();

class AllocationCounter {
public:
    AllocationCounter() : start_(AllocationsSoFar()) {}
    // Allocations per iteration since construction.
    double PerIteration(std::int64_t iterations) const {
        const auto made = static_cast<double>(AllocationsSoFar() - start_);
        return iterations > 0 ? made / static_cast<double>(iterations) : made;
    }

private:
    std::uint64_t start_;
};

}  // namespace bench
