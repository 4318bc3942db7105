#include "graphics/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

CpuFeatures DetectCpuFeatures() {
    CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
    // Every x86-64 processor has CPUID, so the identification-bit probe of older processors is
    // not needed.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) && eax > 0 && __get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        features.mSse = (edx >> 25) & 1;
        features.mSse2 = (edx >> 26) & 1;
    }
    __builtin_cpu_init();
    features.mAvx2 = __builtin_cpu_supports("avx2") ? 1 : 0;
#endif
    return features;
}
