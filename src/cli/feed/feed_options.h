#pragma once
// What `corvex-cli feed` takes from the command line: its inputs, the text
// rules and template, its entry and the timing of its sends. The command
// line fills it in (cli_options.h), the runner follows it (feed_runner.h).

#include <string>
#include <vector>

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

}  // namespace corvex::cli
