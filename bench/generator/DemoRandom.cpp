#include "DemoRandom.h"

quint64 DemoRandom::next()
{
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DemoRandom::below(int n)
{
    // The top bits are the best mixed; the modulo bias is far below anything the data shows.
    return int((next() >> 16) % quint64(n));
}

int DemoRandom::weighted(std::initializer_list<int> weights)
{
    int total = 0;
    for (const int weight : weights)
        total += weight;
    int draw = below(total);
    int index = 0;
    for (const int weight : weights) {
        if (draw < weight)
            return index;
        draw -= weight;
        ++index;
    }
    return index - 1;
}
