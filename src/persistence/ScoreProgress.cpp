/*
 * Invokes OnWinReached before adding, if the value already stands at its maximum.
 */
#include "persistence/ProgressKinds.h"

void ScoreProgress::Inc(int32_t inc) {
    if (Get() >= GetMaxProgress()) OnWinReached.Invoke();
    BaseProgress::Inc(inc);
}
