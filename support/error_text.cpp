/*
 * Turns the newest record of the system error handler into one line of text, and clears the
 * records.
 */
#include "support/error_text.h"

#include "support/ob_error_handler.h"

std::string LastErrorText()
{
    const CObError* error = SystemErrorHandler().GetLastError();
    if (error == nullptr) {
        return "unknown error";
    }
    std::string text = error->GetMessage().str();
    const CObString description = error->GetDescription();
    if (!description.IsEmpty()) {
        // Message "A" and description "B" give "A (B)"; without a message the description stands
        // alone.
        text += text.empty() ? description.str() : " (" + description.str() + ")";
    }
    return text.empty() ? error->GetTypeText().str() : text;
}

void ForgetErrors()
{
    SystemErrorHandler().ClearErrors();
}
