#pragma once
// Which live switches a window transaction, or a step of Read All / Send
// All, carries to the encoder: those the window marks as confirmed when it
// ends well.

#include "core/session.h"
#include "core/transaction_id.h"
#include "ui/live_switches.h"

namespace corvex {

// What a transaction carries: Read Basic and Send Basic all three; Read
// Radiotext, Send Radiotext and the live RadioText switch the flag bank;
// others none (a live switch confirms its own value itself).
SwitchSet SwitchesCarried(const TransactionId& transaction);
// What a step of Read All / Send All on `tab` carries: the Basic step all
// three, the Radiotext step the flag bank, the others none.
SwitchSet SwitchesCarried(MainTab tab);

}  // namespace corvex
