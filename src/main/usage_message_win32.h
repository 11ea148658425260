#pragma once

// Shows UsageText in a message box captioned TitleText, and returns when
// the user has closed it.
void ShowUsageMessage();
