/*
 * Follows numbered messages through nested and per-thread error handlers, then checks which list
 * received each one.
 */
#include "basicio/myError.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct messageList {
    std::vector<std::string> messages;
    // Stores a copy of the text, so the list does not depend on how long the pointer stays valid.
    void report(const char* message, const char*, int) { messages.emplace_back(message); }
};

} // namespace

TEST(errorScope, scopesNestAndEachThreadKeepsItsOwnHandler) {
    messageList outer, inner, other;
    {
        errorScope outerScope(outer);
        myError("one");
        {
            errorScope innerScope(inner);
            myError("two");
            // A thread of its own starts with no handler and installs its
            // own; neither sees the other's reports.
            std::thread([&other] {
                myError("dropped");
                errorScope otherScope(other);
                myError("three");
            }).join();
            myError("four");
        }
        // Leaving the inner block has put the outer handler back.
        myError("five");
    }
    myError("nobody hears this");
    EXPECT_EQ(outer.messages, std::vector<std::string>({"one", "five"}));
    EXPECT_EQ(inner.messages, std::vector<std::string>({"two", "four"}));
    // The thread was joined before this read, so the list is complete and no longer shared.
    EXPECT_EQ(other.messages, std::vector<std::string>({"three"}));
}
