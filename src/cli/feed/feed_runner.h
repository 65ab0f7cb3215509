#pragma once
// corvex-cli feed: keeps one RadioText entry in step with a playout system.
// Messages come from a watched file, UDP datagrams, TCP lines or standard
// input; each changed text goes out as one short transaction of that entry
// (the port is free between sends).

#include <string>
#include <vector>

#include "core/link/encoder_link.h"
#include "core/session.h"
#include "serial/station_client_port.h"

namespace corvex::cli {

struct FeedOptions {
  std::vector<std::string> files;
  std::vector<std::string> udp;  // HOST:PORT or PORT
  std::vector<std::string> tcp;
  std::vector<std::string> poll;  // http:// or https:// URLs of JSON documents
  double every = 10.0;            // seconds between two requests of a --poll
  std::vector<std::string> pick;  // PATH or NAME=PATH into the polled document
  std::vector<std::string> http;
  // --http: TLS (both or neither) and the token's file; a listener beyond
  // loopback needs all three.
  std::string http_cert;
  std::string http_key;
  std::string http_token_file;
  bool stdin_input = false;
  std::string tmpl = "{line}";
  std::vector<std::string> ignore;  // regular expressions
  std::string rules_file;           // --rules: text rules before the template
  int entry = 0;                    // index 0..49
  int time = 30;
  double min_interval = 2.0;
  std::string fallback;  // UTF-8; used when stale_after > 0
  double stale_after = 0.0;
  bool quiet = false;
  int ps_page = -1;  // --ps-page: 0..9, or -1 for none
  // How long a watched file must stay unchanged before it is read.
  int quiet_ms = 200;
};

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
