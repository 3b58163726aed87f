#pragma once
// The texts a running countdown writes: every second from "00:00" to "59:59".

#include <QString>

#include <string>
#include <vector>

namespace Bench {

inline const std::vector<std::string> &ClockTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        all.reserve(3600);
        for (int second = 0; second < 3600; ++second) {
            char text[6];
            std::snprintf(text, sizeof text, "%02d:%02d", second / 60, second % 60);
            all.emplace_back(text);
        }
        return all;
    }();
    return texts;
}

} // namespace Bench
