// The station page: the login form until a session is open, then the
// station as the service's status document tells it, kept current by the
// service's live updates (Server-Sent Events: the status, and each frame on
// the line), the live switches, Make Active and a RadioText entry, each one
// request that the service runs through its queue. Every text from the
// service is shown as text (textContent), never as markup.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const SWITCHES = ["ta", "clock", "radiotext"];
  const NAMES = {ta: "TA", clock: "Clock", radiotext: "RadioText"};
  const UNREACHABLE = "the station service cannot be reached";
  const MONITOR_REASON =
    "A monitor token may look, not switch: log in with an operator's token to switch.";

  let session = null; // {token, role, csrf}
  let events = null; // the EventSource
  let switches = {ta: "not known", clock: "not known", radiotext: "not known"};
  const busy = new Set();
  // The page's other controls: disabled for a monitor, and while their
  // request runs.
  const SENDERS = ["activate-page", "activate-button", "rt-entry", "rt-time", "rt-text", "rt-button"];
  const MOST_LINES = 200; // the line monitor keeps the newest
  const JOURNAL_ROWS = 20;
  let sending = false;
  let recentSeen = null; // the newest transaction the journal was read after

  function show(view) {
    $("login-view").hidden = view !== "login";
    $("station-view").hidden = view !== "station";
    $("logout").hidden = view !== "station";
    $("who").hidden = view !== "station";
  }

  function say(text, failed) {
    const message = $("message");
    message.textContent = text || "";
    message.classList.toggle("failed", !!failed);
  }

  async function api(method, path, body) {
    const headers = {};
    if (body !== undefined) headers["Content-Type"] = "application/json";
    if (method !== "GET" && session && session.csrf) headers["X-Corvex-CSRF"] = session.csrf;
    const response = await fetch(path, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
      credentials: "same-origin",
      cache: "no-store",
    });
    let data = {};
    try {
      data = await response.json();
    } catch (e) {
      data = {};
    }
    return {status: response.status, data};
  }

  function loggedOut(reason) {
    session = null;
    if (events) {
      events.close();
      events = null;
    }
    show("login");
    $("login-error").textContent = reason || "";
    $("token").focus();
  }

  function loggedIn(data) {
    session = {token: data.token, role: data.role, csrf: data.csrf};
    recentSeen = null;
    $("who").textContent = data.token + " (" + data.role + ")";
    show("station");
    renderControls();
    listen();
  }

  // --- The controls ---------------------------------------------------------

  function renderControls() {
    const monitor = !session || session.role !== "operator";
    const reason = $("controls-reason");
    reason.hidden = !monitor;
    reason.textContent = monitor ? MONITOR_REASON : "";
    for (const name of SWITCHES) {
      const button = $("switch-" + name);
      const state = switches[name] || "not known";
      $(name + "-state").textContent = state;
      button.setAttribute("aria-pressed", state === "on" ? "true" : "false");
      button.setAttribute("aria-busy", busy.has(name) ? "true" : "false");
      button.disabled = monitor || busy.has(name);
      button.title = monitor ? MONITOR_REASON : "";
    }
    for (const id of SENDERS) {
      $(id).disabled = monitor || sending;
      $(id).title = monitor ? MONITOR_REASON : "";
    }
  }

  async function flip(name) {
    if (!session || session.role !== "operator" || busy.has(name)) return;
    // "not known" switches on: the operator presses to put it on air.
    const on = switches[name] !== "on";
    busy.add(name);
    renderControls();
    say("Switching " + NAMES[name] + (on ? " on" : " off") + "...");
    try {
      const {status, data} = await api("POST", "/api/live/" + name, {on});
      if (data.state) switches[name] = data.state;
      sayAnswer(status, data, NAMES[name] + " " + (on ? "on" : "off"));
    } catch (e) {
      say(UNREACHABLE, true);
    } finally {
      busy.delete(name);
      renderControls();
    }
  }

  // What the message line says once a request that sends is answered: done
  // (with the service's notices), the login form again, or the refusal.
  function sayAnswer(status, data, what) {
    if (status === 200) {
      const notes = (data.notices || []).join("; ");
      say(what + ": done" + (notes ? " (" + notes + ")" : ""));
    } else if (status === 401) {
      loggedOut(data.error);
    } else {
      say(data.error || "the service answered " + status, true);
    }
  }

  // --- Make Active and a RadioText entry --------------------------------------

  // One request that sends something: its result in the message line.
  async function send(path, body, done) {
    if (!session || session.role !== "operator" || sending) return;
    sending = true;
    renderControls();
    say("Sending...");
    try {
      const {status, data} = await api("POST", path, body);
      sayAnswer(status, data, done);
    } catch (e) {
      say(UNREACHABLE, true);
    } finally {
      sending = false;
      renderControls();
    }
  }

  $("activate-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const page = Number($("activate-page").value);
    send("/api/psn/active", {page}, "Page " + page + " made active");
  });

  $("rt-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const entry = Number($("rt-entry").value);
    const time = Number($("rt-time").value);
    // The service checks the entry, the time and the text as the command
    // line does, and answers in its words.
    send("/api/radiotext/" + encodeURIComponent(String(Math.trunc(entry) || 0)),
      {text: $("rt-text").value, time}, "RadioText entry " + entry + " sent");
  });

  function editEntry(entry) {
    $("rt-entry").value = String(entry.entry);
    $("rt-time").value = String(entry.seconds);
    $("rt-text").value = entry.text;
    $("rt-text").focus();
  }

  // --- On air ---------------------------------------------------------------

  const NOT_KNOWN = "not known";

  function renderOnAir(onAir) {
    onAir = onAir || {};
    const radio = onAir.radio || {};
    $("radio-ps").textContent = radio.ps === null || radio.ps === undefined ? NOT_KNOWN : radio.ps;
    let rt = NOT_KNOWN;
    if (typeof radio.radiotext === "string") rt = radio.entry ? radio.radiotext : "(no RadioText)";
    $("radio-rt").textContent = rt;
    const flags = [];
    if (radio.program_type) flags.push(radio.program_type);
    if (radio.tp === true) flags.push("TP");
    if (radio.ta === true) flags.push("TA");
    if (radio.music === true) flags.push("music");
    if (radio.music === false) flags.push("speech");
    $("radio-flags").textContent = flags.join(" · ");
    const page = onAir.page;
    $("onair-page").textContent = page
      ? "page " + page.page + (page.source === "schedule" ? " (the schedule's, " + onAir.slot + ")" : " (the active page)")
      : NOT_KNOWN;
    $("onair-active").textContent = onAir.active_page ? "page " + onAir.active_page : NOT_KNOWN;
    $("onair-next").textContent = onAir.now_next || (onAir.schedule_known ? "" : NOT_KNOWN);
    const select = $("activate-page");
    if (!select.options.length) {
      for (let n = 1; n <= 10; n++) {
        const option = document.createElement("option");
        option.value = String(n);
        option.textContent = "Page " + n;
        select.appendChild(option);
      }
    }
    const rtList = onAir.radiotext || {entries: [], known: 0, of: 50};
    $("rt-known").textContent = rtList.known === rtList.of
      ? "The entries in use:"
      : "The record knows " + rtList.known + " of " + rtList.of + " entries; the entries in use it knows:";
    const list = $("rt-entries");
    list.replaceChildren();
    for (const entry of rtList.entries || []) {
      const li = document.createElement("li");
      if (entry.claimed_by) li.classList.add("claimed");
      const text = document.createElement("span");
      text.textContent = entry.entry + " (" + entry.seconds + " s): " + entry.text +
        (entry.claimed_by ? " — kept by the live feed " + entry.claimed_by : "") +
        (radio.entry === entry.entry ? " — on air" : "");
      li.appendChild(text);
      const edit = document.createElement("button");
      edit.type = "button";
      edit.className = "edit";
      edit.textContent = "Edit";
      edit.setAttribute("aria-label", "Edit entry " + entry.entry);
      edit.addEventListener("click", () => editEntry(entry));
      li.appendChild(document.createTextNode(" "));
      li.appendChild(edit);
      list.appendChild(li);
    }
  }

  // --- The journal and the line -----------------------------------------------

  async function loadJournal() {
    try {
      const {status, data} = await api("GET", "/api/journal?limit=" + JOURNAL_ROWS);
      if (status === 401) return loggedOut(data.error);
      if (status !== 200) return;
      $("journal-state").textContent = data.kept ? "" : data.state || "";
      const body = $("journal-rows");
      body.replaceChildren();
      for (const row of data.rows || []) {
        const tr = document.createElement("tr");
        const when = row.time ? new Date(row.time).toLocaleString() : "";
        for (const text of [when, row.client, row.what, row.result]) {
          const td = document.createElement("td");
          td.textContent = text || "";
          tr.appendChild(td);
        }
        body.appendChild(tr);
      }
    } catch (e) {
      say(UNREACHABLE, true);
    }
  }

  function addLine(line) {
    const list = $("monitor");
    const li = document.createElement("li");
    li.textContent = line.at + "  [" + line.client + "]  " + (line.sent ? "tx" : "rx") + "  " +
      line.hex + "  " + line.meaning + (line.fault ? "  " + line.fault : "");
    if (line.fault) li.classList.add("fault");
    list.appendChild(li);
    while (list.children.length > MOST_LINES) list.firstChild.remove();
    list.scrollTop = list.scrollHeight;
  }

  $("monitor-clear").addEventListener("click", () => $("monitor").replaceChildren());

  // --- The status -----------------------------------------------------------

  function fill(list, items, text) {
    list.replaceChildren();
    for (const item of items) {
      const li = document.createElement("li");
      li.textContent = text(item);
      list.appendChild(li);
    }
  }

  function client(c) {
    return c.client + " (" + c.what + "), " + Number(c.seconds).toFixed(1) + " s";
  }

  function render(status) {
    const line = status.line || {};
    $("service").textContent = status.service || "";
    $("line-port").textContent = line.port || "";
    $("line-baud").textContent = line.baud === undefined ? "" : String(line.baud);
    $("line-charset").textContent = line.charset || "";
    const state = $("line-state");
    state.textContent = line.state === "open" ? "open" : "failing: " + (line.reason || "");
    state.classList.toggle("failing", line.state !== "open");
    $("holder").textContent = status.holder ? client(status.holder) : "nobody";
    fill($("live"), status.live || [], (c) => "Live switch: " + client(c));
    const queue = status.queue || [];
    $("queue-count").textContent = queue.length ? String(queue.length) : "empty";
    fill($("queue"), queue, client);
    const kept = $("ta-kept");
    kept.hidden = !status.ta_kept_on_by;
    kept.textContent = status.ta_kept_on_by ? "TA kept on: switched on by " + status.ta_kept_on_by : "";
    const verify = status.verify || {};
    let text;
    if (!verify.enabled) {
      text = verify.reason ? verify.reason : "off";
    } else if (!verify.result) {
      text = "every " + verify.every + ", " + (verify.running ? "first pass under way" : "no pass yet");
    } else {
      text = "every " + verify.every + ", last " + verify.last + ": " + verify.result;
      if (verify.differing) text += " (" + verify.differing + (verify.differing === 1 ? " item)" : " items)");
    }
    $("verify").textContent = text;
    fill($("differences"), verify.differences || [], (d) =>
      d.section + " " + d.item + ": the encoder holds \"" + d.encoder + "\", the record says \"" + d.record + "\"");
    fill($("record"), status.ledger || [], (s) =>
      s.section + ": " + s.state + (s.confirmed ? ", " + s.confirmed : ""));
    fill($("recent"), (status.recent || []).slice().reverse(), (r) =>
      r.at + "  " + r.client + "  " + r.what + "  " + r.result + "  " + Number(r.seconds).toFixed(2) + " s");
    if (status.switches) {
      for (const name of SWITCHES) {
        if (!busy.has(name)) switches[name] = status.switches[name] || "not known";
      }
    }
    renderOnAir(status.on_air);
    // A transaction ended: the journal has new rows.
    const recent = status.recent || [];
    const newest = recent.length ? JSON.stringify(recent[recent.length - 1]) : "";
    if (newest !== recentSeen) {
      recentSeen = newest;
      loadJournal();
    }
    renderControls();
  }

  function listen() {
    if (events) events.close();
    events = new EventSource("/api/events");
    // Back after the service was away: the message that said so goes.
    events.addEventListener("open", () => {
      if ($("message").textContent === UNREACHABLE) say("");
    });
    events.addEventListener("status", (event) => {
      try {
        render(JSON.parse(event.data));
      } catch (e) {
        say("the service sent a status this page cannot read", true);
      }
    });
    events.addEventListener("line", (event) => {
      try {
        addLine(JSON.parse(event.data));
      } catch (e) {
        // a line this page cannot read is left out
      }
    });
    // The stream broke: the session may have ended (logout elsewhere, the
    // token removed); the browser tries again by itself otherwise.
    events.addEventListener("error", async () => {
      if (!session) return;
      try {
        const {status, data} = await api("GET", "/api/session");
        if (status === 401) loggedOut(data.error);
      } catch (e) {
        say(UNREACHABLE, true);
      }
    });
  }

  // --- Start ------------------------------------------------------------------

  $("login-form").addEventListener("submit", async (event) => {
    event.preventDefault();
    const input = $("token");
    const token = input.value.trim();
    $("login-error").textContent = "";
    if (!token) {
      $("login-error").textContent = "Paste a token first.";
      input.focus();
      return;
    }
    $("login-button").disabled = true;
    try {
      const {status, data} = await api("POST", "/api/login", {token});
      if (status === 200) {
        input.value = "";
        loggedIn(data);
        // TA is what an operator comes for; a monitor's TA is disabled and
        // cannot take the focus, which would fall back to the page itself.
        const ta = $("switch-ta");
        (ta.disabled ? $("logout") : ta).focus();
      } else {
        $("login-error").textContent = data.error || "the service answered " + status;
        input.select();
      }
    } catch (e) {
      $("login-error").textContent = UNREACHABLE;
    } finally {
      $("login-button").disabled = false;
    }
  });

  $("logout").addEventListener("click", async () => {
    try {
      await api("POST", "/api/logout", {});
    } finally {
      loggedOut("");
    }
  });

  for (const name of SWITCHES) {
    $("switch-" + name).addEventListener("click", () => flip(name));
  }

  (async () => {
    try {
      const {status, data} = await api("GET", "/api/session");
      if (status === 200) loggedIn(data);
      else loggedOut("");
    } catch (e) {
      loggedOut(UNREACHABLE);
    }
  })();
})();
