#include "game/tables/UpgradeSetting.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "game/data/ConfigData.h"

namespace TavrikBattle {

using ThirdParty::Config;
using ThirdParty::ConfigData;

UpgradeSetting* UpgradeSetting::s_instance = nullptr;

namespace {
template <class T>
std::vector<T> ReadList(const std::string& csv) {
    std::vector<T> out;
    std::stringstream ss(csv);
    ss.imbue(std::locale::classic());
    std::string piece;
    while (std::getline(ss, piece, ',')) {
        std::stringstream ps(piece);
        ps.imbue(std::locale::classic());
        T v{};
        if (ps >> v) out.push_back(v);
    }
    return out;
}
}  // namespace

UpgradeSetting* UpgradeSetting::Instance() {
    if (!s_instance) {
        s_instance = new UpgradeSetting();
        s_instance->m_EnemyPosition =
            ReadList<float>(ConfigData::GetValue<std::string>(Config::EnemyPosition_CSV));
        s_instance->m_LevelUpPrice =
            ReadList<int>(ConfigData::GetValue<std::string>(Config::LevelUpPrice_CSV));
    }
    return s_instance;
}

void UpgradeSetting::DestroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

float UpgradeSetting::GetEnemyPosition(int level) const {
    int i = level - 1;
    if (i < 0 || i >= static_cast<int>(m_EnemyPosition.size())) return 0.7f;
    return m_EnemyPosition[i];
}

int UpgradeSetting::GetUpgradePrice(int level) const {
    if (m_LevelUpPrice.empty()) return 0;
    int i = std::clamp(level - 1, 0, static_cast<int>(m_LevelUpPrice.size()) - 1);
    return m_LevelUpPrice[i];
}

}  // namespace TavrikBattle
