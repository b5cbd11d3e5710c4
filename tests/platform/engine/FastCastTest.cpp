#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/FastCast.h"

using engine::FastCast;

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Mid : Base {};
struct Leaf : Mid {};
struct Other : Base {};
struct Tinted {  // an interface beside the tree, reached by a cross-cast
    virtual ~Tinted() = default;
    int tint = 7;
};
struct TintedLeaf : Leaf, Tinted {};

// Every question asked twice: the first answer is dynamic_cast's, the second the remembered one,
// and the questions are mixed so one type's answer for T never leaks into another type's.
TEST(FastCastTest, AnswersAsDynamicCastDoesForEveryTypeAndTarget) {
    Base base;
    Mid mid;
    Leaf leaf;
    Other other;
    TintedLeaf tinted;
    const std::vector<Base*> objects = {&leaf, &base, &other, &tinted, &mid};
    for (int round = 0; round < 2; ++round) {
        for (Base* o : objects) {
            EXPECT_EQ(FastCast<Mid>(o), dynamic_cast<Mid*>(o));
            EXPECT_EQ(FastCast<Leaf>(o), dynamic_cast<Leaf*>(o));
            EXPECT_EQ(FastCast<Other>(o), dynamic_cast<Other*>(o));
            EXPECT_EQ(FastCast<Tinted>(o), dynamic_cast<Tinted*>(o));
            EXPECT_EQ(FastCast<Base>(o), o);
        }
    }
}

TEST(FastCastTest, ACrossCastLandsOnTheOtherBase) {
    TintedLeaf tinted;
    Base* asBase = &tinted;
    FastCast<Tinted>(asBase);  // remembered
    Tinted* t = FastCast<Tinted>(asBase);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, static_cast<Tinted*>(&tinted));  // not the Base address
    EXPECT_EQ(t->tint, 7);
}

TEST(FastCastTest, NullStaysNull) {
    EXPECT_EQ(FastCast<Leaf>(static_cast<Base*>(nullptr)), nullptr);
}

// Many distinct types asked for one target: the table grows past its first size and keeps
// every answer.
template <int N>
struct Many : Base {};
template <int N>
struct ManyLeaf : Leaf {};

template <int... N>
void AskMany(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back(std::make_unique<Many<N>>()), ...);
    (objects.push_back(std::make_unique<ManyLeaf<N>>()), ...);
    for (int round = 0; round < 2; ++round)
        for (const auto& o : objects)
            EXPECT_EQ(FastCast<Leaf>(o.get()), dynamic_cast<Leaf*>(o.get()));
}

TEST(FastCastTest, KeepsEveryAnswerPastItsFirstTableSize) {
    AskMany(std::make_integer_sequence<int, 60>{});
}

// The table belongs to the thread that first asked for a target; another thread gets the
// same answers, cast the plain way, while the first goes on asking.
TEST(FastCastTest, AnotherThreadGetsTheSameAnswers) {
    struct Spare : Leaf {};
    Spare spare;
    Other other;
    Base* objects[] = {&spare, &other};
    EXPECT_EQ(FastCast<Leaf>(objects[0]), &spare);  // this thread owns the target's table
    std::vector<bool> seen;
    std::thread elsewhere([&] {
        for (int i = 0; i < 1000; ++i)
            for (Base* o : objects)
                seen.push_back(FastCast<Leaf>(o) == dynamic_cast<Leaf*>(o));
    });
    for (int i = 0; i < 1000; ++i)
        for (Base* o : objects)
            EXPECT_EQ(FastCast<Leaf>(o), dynamic_cast<Leaf*>(o));
    elsewhere.join();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

}  // namespace
