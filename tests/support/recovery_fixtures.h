#pragma once
// Recovery files as a killed program leaves them: written by a child process that ends
// without cleaning up, so that its lock names a process that is no longer running.

#include "mission/recovery_file.h"

#include <gtest/gtest.h>

#include <QString>

#include <sys/wait.h>
#include <unistd.h>

namespace velnok::testing {

inline void LeaveRecoveryInChild(const QString& folder, const AppState& st) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new RecoveryStore(folder); // never destroyed: the lock stays behind
        _exit(store->Write(st).empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace velnok::testing
