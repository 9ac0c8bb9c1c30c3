// The system asks whether the session may end (WM_QUERYENDSESSION). Changed
// files are saved while answering: the process may be ended as soon as the
// answer is given.
#include "win/app/front.h"
#include "win/core/session_end.h"

LRESULT query_end_session() {
    static bool answering = false;
    // A question of the saving itself lets messages through; a second ask
    // meanwhile waits for the first answer.
    if (answering) return FALSE;
    answering = true;
    if (session_has_changes()) {
        ShowWindow(front.window, IsIconic(front.window) ? SW_RESTORE : SW_SHOW);
        const int answer = question_box("Saved modified buffers?",
                                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL);
        if (answer == IDCANCEL) {
            answering = false;
            return FALSE;
        }
        session_end(answer == IDYES);
    } else {
        session_end(false);
    }
    answering = false;
    return TRUE;
}
