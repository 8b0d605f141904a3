#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/warp/GachaManager.h"
#include "tests/game/core/SaveTestSupport.h"
#include "tests/game/warp/WarpTestSupport.h"

using warptest::MakeBanner;

// Long seeded runs of the engine compared with numbers worked out here from the curves and the rules
// alone: the distribution of pulls to the first five-star as a Markov chain over the two pity counters,
// the rate-up share, and the longest run below four-star.
namespace {

struct Key {
    double time, value;
};

// The curves as authored: keys joined by straight lines, held before the first and after the last.
const std::vector<Key> CHARACTER_KEYS = {{1, 0.006}, {73, 0.006}, {89, 0.966}, {90, 1.0}};
const std::vector<Key> LIGHTCONE_KEYS = {{1, 0.008}, {65, 0.008}, {79, 0.988}, {80, 1.0}};
constexpr double FOUR_STAR_RATE = 0.051;

double Chance(const std::vector<Key>& keys, double pity) {
    if (pity <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (pity <= keys[i].time)
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * (pity - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
    return keys.back().value;
}

GachaManager::RateCurve ToCurve(const std::vector<Key>& keys) {
    GachaManager::RateCurve curve;
    for (const auto& k : keys) curve.push_back({static_cast<float>(k.time), static_cast<float>(k.value)});
    return curve;
}

// P(first five-star on pull n), n = 1.., from both counters at 0. The state between pulls is the
// four-star counter b (0..9); the five-star counter equals the pulls made.
std::vector<double> PullsToFiveStar(const std::vector<Key>& keys) {
    std::vector<double> pmf(1, 0.0);
    std::vector<double> state(10, 0.0);
    state[0] = 1;
    for (int n = 1; n <= 1000; ++n) {
        const double c = std::min(1.0, Chance(keys, n));
        std::vector<double> next(10, 0.0);
        double five = 0;
        for (int b = 0; b < 10; ++b) {
            const double m = state[static_cast<std::size_t>(b)];
            if (m == 0) continue;
            const double notCurve = m * (1 - c);
            five += m * c;
            if (b + 1 >= 10) {
                five += notCurve * 0.06;
                next[0] += notCurve * 0.94;
            } else {
                next[0] += notCurve * FOUR_STAR_RATE;
                next[static_cast<std::size_t>(b + 1)] += notCurve * (1 - FOUR_STAR_RATE);
            }
        }
        pmf.push_back(five);
        state = next;
        double left = 0;
        for (double s : state) left += s;
        if (left < 1e-15) break;
    }
    return pmf;
}

// Upper critical value of chi-square with df degrees of freedom at 0.1 %, by Wilson and Hilferty.
double ChiSquareCritical(int df) {
    const double z = 3.090;
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

struct FitCase {
    std::string name;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
    WarpType warpType;
    bool characterCurve;
};

class PullsToFiveStarTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PullsToFiveStarTest, SeededRunMatchesTheMarkovChainByChiSquare) {
    const auto& c = GetParam();
    const auto& keys = c.characterCurve ? CHARACTER_KEYS : LIGHTCONE_KEYS;
    const std::vector<double> pmf = PullsToFiveStar(keys);

    GachaManager gacha;
    gacha.fiveStarCharacterRateCurve = ToCurve(CHARACTER_KEYS);
    gacha.fiveStarLightconeRateCurve = ToCurve(LIGHTCONE_KEYS);
    gacha.fourStarRate = static_cast<float>(FOUR_STAR_RATE);
    auto banner = MakeBanner("1.0_fit", c.warpType, true);
    engine::Random::InitState(20240601);

    constexpr int FIVE_STARS = 12000;
    std::vector<int> observed(pmf.size(), 0);
    int pulls = 0;
    for (int got = 0; got < FIVE_STARS;) {
        ++pulls;
        if (gacha.Roll(*banner)->rarity == 5) {
            ASSERT_LT(pulls, static_cast<int>(pmf.size())) << "a five-star took longer than the curve allows";
            ++observed[static_cast<std::size_t>(pulls)];
            pulls = 0;
            ++got;
        }
    }

    // Neighbouring pull counts are merged until each bin expects at least 5.
    double chi = 0, expectedBin = 0, observedBin = 0;
    int bins = 0;
    for (std::size_t n = 1; n < pmf.size(); ++n) {
        expectedBin += pmf[n] * FIVE_STARS;
        observedBin += observed[n];
        const bool last = n + 1 == pmf.size();
        if (expectedBin >= 5 || last) {
            chi += (observedBin - expectedBin) * (observedBin - expectedBin) / std::max(expectedBin, 1e-9);
            ++bins;
            expectedBin = observedBin = 0;
        }
    }
    EXPECT_GT(bins, 30);
    EXPECT_LT(chi, ChiSquareCritical(bins - 1)) << bins << " bins";
    // The chain itself is whole: hard pity leaves no mass beyond it.
    double total = 0;
    for (double p : pmf) total += p;
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_EQ(pmf.size() - 1, static_cast<std::size_t>(keys.back().time));
}

INSTANTIATE_TEST_SUITE_P(Banners, PullsToFiveStarTest,
                         ::testing::Values(FitCase{"Character", WarpType::CharacterWarp, true},
                                           FitCase{"Lightcone", WarpType::LightconeWarp, false},
                                           FitCase{"RegularTakesTheLightconeCurve", WarpType::RegularWarp, false}),
                         CaseName());

TEST(GachaManagerStatistics, RateUpShareIsTwoThirdsOnALimitedBanner) {
    GachaManager gacha;
    gacha.fiveStarCharacterRateCurve = ToCurve(CHARACTER_KEYS);
    gacha.fourStarRate = static_cast<float>(FOUR_STAR_RATE);
    auto banner = MakeBanner("1.0_share", WarpType::CharacterWarp, true);
    engine::Random::InitState(99);

    int fives = 0, rateUpFives = 0, fours = 0, rateUpFours = 0;
    while (fives < 9000) {
        const auto item = gacha.Roll(*banner);
        if (item->rarity == 5) {
            ++fives;
            rateUpFives += item == banner->rateUpFiveStar;
        } else if (item->rarity == 4) {
            ++fours;
            rateUpFours += std::find(banner->rateUpFourStar.begin(), banner->rateUpFourStar.end(), item) != banner->rateUpFourStar.end();
        }
    }
    // Half the 50/50s are won and every loss is followed by a sure one: 2/3, within about four standard errors.
    EXPECT_NEAR(static_cast<double>(rateUpFives) / fives, 2.0 / 3.0, 0.02);
    EXPECT_NEAR(static_cast<double>(rateUpFours) / fours, 2.0 / 3.0, 0.01);
    // Wins are the rate-up five-stars that were not guaranteed.
    const int losses = fives - rateUpFives;
    EXPECT_EQ(gacha.numberOfWins, rateUpFives - (losses - (gacha.bannerCharacterProgress.guaranteedLimitedFiveStar ? 1 : 0)));
}

TEST(GachaManagerStatistics, NoRunOfMoreThanNinePullsBelowFourStarOnOneRecord) {
    GachaManager gacha;
    gacha.fiveStarCharacterRateCurve = ToCurve(CHARACTER_KEYS);
    gacha.fiveStarLightconeRateCurve = ToCurve(LIGHTCONE_KEYS);
    gacha.fourStarRate = static_cast<float>(FOUR_STAR_RATE);
    // Character and regular banners share a record; light cone pulls in between must not break their runs.
    auto character = MakeBanner("1.0_c", WarpType::CharacterWarp, true);
    auto regular = MakeBanner("1.0_r", WarpType::RegularWarp, false);
    auto lightcone = MakeBanner("1.0_l", WarpType::LightconeWarp, true);
    engine::Random::InitState(4242);
    engine::SystemRandom choice(7);

    int characterRun = 0, lightconeRun = 0, longestCharacter = 0, longestLightcone = 0;
    for (int i = 0; i < 200000; ++i) {
        const int pick = choice.Next(0, 3);
        const auto& banner = pick == 0 ? character : pick == 1 ? regular : lightcone;
        int& run = pick == 2 ? lightconeRun : characterRun;
        if (gacha.Roll(*banner)->rarity < 4) ++run;
        else run = 0;
        longestCharacter = std::max(longestCharacter, characterRun);
        longestLightcone = std::max(longestLightcone, lightconeRun);
    }
    EXPECT_EQ(longestCharacter, 9);
    EXPECT_EQ(longestLightcone, 9);
}

}  // namespace
