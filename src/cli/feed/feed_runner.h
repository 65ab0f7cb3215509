#pragma once
// corvex-cli feed: keeps one RadioText entry in step with a playout system.
// Messages come from a watched file, UDP datagrams, TCP lines or standard
// input; each changed text goes out as one short transaction of that entry
// (the port is free between sends).

#include "cli/feed/feed_options.h"
#include "core/link/encoder_link.h"
#include "core/session.h"
#include "station_client/station_client_port.h"

namespace corvex::cli {

// Runs until SIGTERM or SIGINT (after the transaction in flight), or until
// standard input ends when it is the only input and the latest text has gone
// out. Exit 0, 2 when an input cannot be set up, or 4 when a listener cannot
// bind its address.
// Through a station service (`station` not null) the feed claims its entry,
// so that other programs' writes of it keep the feed's text, and asks the
// service whether the encoder already holds a text before it calls it
// unchanged.
int RunFeed(const FeedOptions& feed, Session& session, Ports& ports,
            StationClientPort* station = nullptr);

}  // namespace corvex::cli
