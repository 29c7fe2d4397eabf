// The Layers dialog: a check box for each layer of the current picture,
// checked while it is shown. Each click draws the picture again at once;
// Cancel puts the layers back as they were.
#include "CGMWindow.h"

#include "Appl.h"
#include "resourceIds.h"
#include "utilities.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Layers past these many columns of rows are not listed (a note says so):
// a dialog of thousands of boxes would only fill the screen.
const int rowsPerColumn = 20;
// Six columns of twenty rows make 120 boxes at most.
const int mostColumns = 6;
// Sizes in dialog units.
const int rowHeight = 12;
const int columnWidth = 150;
const int top = 16;
const int left = 4;

// Lives on the stack of ShowLayers until the modal dialog ends, so layersProc can hold a bare
// pointer to it. The box with id IDC_FIRSTLAYER + k stands for layers[k], so the vector must keep
// its order while the dialog is open.
struct layersContext {
    cgmObject* document = nullptr;
    HWND window = nullptr;
    visibilityChoices before;
    std::vector<pictureLayer> layers;
};

// A name as a button shows it: '&' doubled, so that it is not a mnemonic.
std::string buttonText(const std::string& inName) {
    std::string out;
    // ShownName comes first because the result is passed on as c_str(): a raw zero byte in the
    // name would end the text early. "A&B" comes out as "A&&B".
    for (char c : ShownName(inName)) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

RECT dialogUnits(HWND dialog, int x, int y, int width, int height) {
    RECT r = {x, y, x + width, y + height};
    // Converts in place to pixels, scaled by the dialog's own font.
    MapDialogRect(dialog, &r);
    return r;
}

void placeButton(HWND dialog, int id, int x, int y) {
    HWND button = GetDlgItem(dialog, id);
    RECT r = dialogUnits(dialog, x, y, 50, 14);
    MoveWindow(button, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
}

void makeBoxes(HWND dialog, const layersContext& context) {
    // Controls created in code start with the system font, so each box is given the dialog's font.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    const int shown = static_cast<int>(
        std::min<size_t>(context.layers.size(), static_cast<size_t>(rowsPerColumn * mostColumns)));
    for (int k = 0; k < shown; ++k) {
        // Boxes fill one column downwards before the next begins: k = 45 is column 2, row 5, at x
        // = 4 + 300 = 304 and y = 16 + 60 = 76.
        const RECT r = dialogUnits(dialog, left + (k / rowsPerColumn) * columnWidth,
                                   top + (k % rowsPerColumn) * rowHeight, columnWidth - 4, 10);
        HWND box = CreateWindowExA(
            0, "BUTTON", buttonText(context.layers[static_cast<size_t>(k)].name).c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, r.left, r.top, r.right - r.left,
            r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_FIRSTLAYER + k)), Appl::hInstance,
            nullptr);
        SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageA(box, BM_SETCHECK,
                     context.layers[static_cast<size_t>(k)].visible ? BST_CHECKED : BST_UNCHECKED,
                     0);
    }
    if (shown < static_cast<int>(context.layers.size())) {
        const std::string note = "Shown layers are checked (the first " + std::to_string(shown) +
                                 " of " + std::to_string(context.layers.size()) + "):";
        SetDlgItemTextA(dialog, IDC_LAYERNOTE, note.c_str());
    }
    // the dialog grows to hold the boxes, the buttons below them
    const int columns = std::max(1, (shown + rowsPerColumn - 1) / rowsPerColumn);
    const int rows = std::min(std::max(shown, 1), rowsPerColumn);
    const int buttonsAt = top + rows * rowHeight + 6;
    const int width = std::max(160, columns * columnWidth + 2 * left);
    placeButton(dialog, IDOK, width - 114, buttonsAt);
    placeButton(dialog, IDCANCEL, width - 58, buttonsAt);
    RECT inside = dialogUnits(dialog, 0, 0, width, buttonsAt + 20);
    // The rectangle so far is the client area; this adds the frame and caption that the dialog's
    // styles call for. Its left and top can turn negative, so the size below is taken from
    // differences.
    AdjustWindowRectEx(&inside, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, inside.right - inside.left, inside.bottom - inside.top,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void redraw(const layersContext& context, const visibilityChoices& choices) {
    // The choices must be set before the window paints. InvalidateRect only marks the window;
    // UpdateWindow makes it paint now, while the dialog is still open.
    context.document->SetChoices(choices);
    InvalidateRect(context.window, nullptr, TRUE);
    UpdateWindow(context.window);
}

INT_PTR CALLBACK layersProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Kept for the later WM_COMMAND messages; until this is stored the slot reads as null,
        // which the test below turns away.
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        makeBoxes(hDlg, *reinterpret_cast<const layersContext*>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* context = reinterpret_cast<layersContext*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    if (!context) return FALSE;
    const int id = LOWORD(wParam);
    if (id == IDOK) {
        EndDialog(hDlg, IDOK);
        return TRUE;
    }
    // Esc and the close box arrive here too, so they also restore the picture.
    if (id == IDCANCEL) {
        redraw(*context, context->before);
        EndDialog(hDlg, IDCANCEL);
        return TRUE;
    }
    // An id below IDC_FIRSTLAYER wraps to a huge k, so the range tests must pass before k is used
    // as an index.
    const size_t k = static_cast<size_t>(id - IDC_FIRSTLAYER);
    if (id >= IDC_FIRSTLAYER && k < context->layers.size() && HIWORD(wParam) == BN_CLICKED) {
        // Starts from the choices now in force, not from before, so that earlier clicks in this
        // dialog are kept.
        visibilityChoices choices = context->document->Choices();
        // An auto check box has already changed its state when BN_CLICKED arrives, so this reads
        // the new one. The choice is stored under the layer's name, not its position.
        choices.layers[context->layers[k].name] =
            SendMessageA(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0) == BST_CHECKED;
        redraw(*context, choices);
        return TRUE;
    }
    return FALSE;
}

} // namespace

// Does nothing without a valid picture that has layers. The choices are saved before the dialog
// opens, as each click changes them in the document itself.
void CGMWindow::ShowLayers() {
    if (!CgmObj || !CgmObj->IsValidCgm()) return;
    layersContext context;
    context.document = CgmObj;
    context.window = hWndThis;
    context.before = CgmObj->Choices();
    context.layers = CgmObj->Layers();
    if (context.layers.empty()) return;
    DialogBoxParamA(Appl::hInstance, "Layers", Appl::hWndFrame, layersProc,
                    reinterpret_cast<LPARAM>(&context));
}
