#include "errorRecord.h"

void errorRecord::report(const char* message, const char* detail, int flag) {
    ++errors;
    if (flag == 0) {
        severeSeen = true;
        kept = false;
    } else if (kept) {
        return;
    }
    firstMessage = message ? message : "";
    firstDetail = detail ? detail : "";
    kept = true;
}
