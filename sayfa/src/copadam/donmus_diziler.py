#!/usr/bin/env python3
# Computes, independently of the TypeScript, the frozen tables of the ink noise and of the
# seeded xorshift that murekkep.test.ts and zamanlama.test.ts compare against.
#   python3 sayfa/src/copadam/donmus_diziler.py
M = 0xFFFFFFFF


def karistir(n):
    t = ((n ^ 2654435769) & M) * 2246822507 & M
    t ^= t >> 13
    t = t * 3266489909 & M
    t ^= t >> 16
    return t / 2**32


def gurultu(tohum, kare):
    return karistir((tohum * 73856093 + kare * 19349663) & M) * 2 - 1


def xorshift(tohum, n):
    d = tohum & M or 1
    out = []
    for _ in range(n):
        d ^= d << 13 & M
        d ^= d >> 17
        d ^= d << 5 & M
        out.append((d % 100000) / 100000)
    return out


print('gurultu', [round(gurultu(s, k), 12) for s, k in [(11, 0), (31, 7), (61, 123), (100000, 99999), (1, 1)]])
print('xorshift 1', xorshift(1, 8))
print('xorshift 424242', xorshift(424242, 8))
print('xorshift 0', xorshift(0, 3))
