// A call posted from any thread to run later in the event loop of the thread
// a Qt object lives on (dropped with the object). What the posting thread
// did before the post is seen by the call, also by the race checker, which
// cannot see Qt's own event queue (platform/race_checker.h).
#pragma once
#include <functional>

class QObject;

void PostCall(QObject* receiver, std::function<void()> call);
