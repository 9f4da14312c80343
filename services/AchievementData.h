// The score achievements: each one's name and the round score that reaches it, as one fixed shared table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ruckmill {

class AchievementData {
public:
    AchievementData(std::string achievementName, int64_t required)
        : name_(std::move(achievementName)), scoreRequired_(required) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int64_t scoreRequired() const { return scoreRequired_; }
    void setScoreRequired(int64_t s) { scoreRequired_ = s; }

    static constexpr size_t COUNT = 33;
    // Level 1 to Level 32, then GameSmasher, lowest score first.
    static const std::array<AchievementData, COUNT>& all();

    static const AchievementData& Level1() { return all()[0]; }
    static const AchievementData& Level32() { return all()[31]; }
    static const AchievementData& GameSmasher() { return all()[32]; }

private:
    std::string name_;
    int64_t scoreRequired_;
};

}  // namespace ruckmill
