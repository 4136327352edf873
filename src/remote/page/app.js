// The sweep at the antenna: what the program shows, on a phone.
"use strict";

const $ = (id) => document.getElementById(id);
let state = null;          // the last state the program sent
let live = { khz: [], swr: [] }; // the sweep arriving
let socket = null, retry = 1000, retryTimer = 0;
// The page's texts in the program's language, or the one the address asks for (?lang=en).
const askedLanguage = new URLSearchParams(location.search).get("lang");
let texts = {}, textsLanguage = null;
function T(source) { return texts[source] || source; }

function khz(value) {
  if (value === null || value === undefined) return "—";
  return Number.isInteger(value) ? String(value) : value.toFixed(1);
}
function fixed(value, digits) {
  return value === null || value === undefined ? "—" : value.toFixed(digits);
}
function swrClass(swr) {
  if (swr === null || swr === undefined) return "";
  return swr <= 1.5 ? "good" : swr <= 2 ? "fair" : "bad";
}
function css(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}
// A count of points: "1 point", "2 points"; "1 точка", "2 точки", "5 точек".
function points(n) {
  const d = n % 10, h = n % 100;
  const one = T("точка"), few = T("точки"), many = T("точек");
  if (textsLanguage === "en") return n + " " + (n === 1 ? one : many);
  return n + " " + (d === 1 && h !== 11 ? one : d >= 2 && d <= 4 && (h < 12 || h > 14) ? few : many);
}
function said(source, ...args) {
  return T(source).replace(/%(\d)/g, (m, i) => (args[i - 1] === undefined ? m : String(args[i - 1])));
}

function adviceText(a) {
  if (!a) return { big: T("нет резонанса"), more: "" };
  const target = said(a.automatic ? "Цель (середина диапазона) %1 кГц" : "Цель %1 кГц", khz(a.target_khz));
  if (a.direction === "none")
    return { big: T("резонанс на цели"), more: target + said(" · резонанс %1 кГц", khz(a.resonance_khz)) };
  const shorten = a.direction === "shorten";
  const offset = a.resonance_khz - a.target_khz;
  let more = target + said(offset < 0 ? " · резонанс ниже на %1 кГц" : " · резонанс выше на %1 кГц",
                           khz(Math.round(Math.abs(offset) * 10) / 10));
  if (a.cm === null)
    return { big: said(shorten ? "укоротить на %1 %" : "удлинить на %1 %", a.percent.toFixed(2)), more: more };
  const whole = a.cm * (a.one_leg ? 2 : 1);
  more += said(a.one_leg ? " · по %1 см с каждого плеча" : " · у диполя по %1 см с каждого плеча",
               (whole / 2).toFixed(1));
  return { big: said(shorten ? "укоротить на %1 см" : "удлинить на %1 см", whole.toFixed(1)), more: more };
}

// A time of the program's as the phone's clock says it: "14:02".
function clock(iso) {
  const d = new Date(iso);
  if (isNaN(d)) return "—";
  return String(d.getHours()).padStart(2, "0") + ":" + String(d.getMinutes()).padStart(2, "0");
}
// What keeps sweeps from coming, in plain words; null while sweeps come.
function troubleText(s) {
  const t = s && s.trouble;
  if (!t || (s.sweeping && live.khz.length > 0)) return null;
  let text = t.kind === "silent" ? said("Анализатор молчит с %1", clock(t.since))
    : t.kind === "lost" ? T("Анализатор потерян")
    : t.kind === "not_a_sweep" ? T("Анализатор отвечает, но не сканированием")
    : T("Порт анализатора не открывается");
  if (t.retry_s) text += said(" — повтор через %1 с", t.retry_s);
  else if (s.may_start) text += T(" — нажмите «Старт»");
  return text;
}
function lineText(f) {
  const metres = f.length_m.toFixed(1);
  return f.catalogue ? said("На антенне: %1, %2 м", f.name, metres)
    : said("На антенне: кабель %1 Ом, VF %2, %3 м", String(Math.round(f.z0_ohm * 10) / 10),
           f.velocity_factor.toFixed(2), metres);
}

function showFigures() {
  const s = state;
  $("band").textContent = s ? T(s.band) : "—";
  let status = "";
  if (s && s.sweeping) status = said("Сканирование: %1", points(live.khz.length));
  else if (s && s.built) status = said("Готово: %1", points(s.built.points));
  else if (s) status = T("Нажмите «Старт»");
  $("status").textContent = status;
  // A fault is said over everything, and the figures below are the last good sweep's.
  const trouble = troubleText(s);
  $("trouble").hidden = !trouble;
  $("trouble").textContent = trouble || "";
  $("link").classList.toggle("trouble", !!trouble);
  const stale = !!(trouble && s.built);
  document.querySelector("main").classList.toggle("stale", stale);
  if (stale && s.built_time) $("status").textContent = said("Последнее сканирование: %1", clock(s.built_time));
  const line = s && s.antenna_side && s.feedline;
  $("antenna-side").hidden = !line;
  $("antenna-side").textContent = line ? lineText(s.feedline) : "";
  const a = s && s.analysis;
  const minSwr = $("min-swr");
  minSwr.className = "value " + swrClass(a ? a.min_swr : null);
  if (a && a.min_swr !== null) {
    minSwr.textContent = a.min_swr_at_ceiling ? "≥ 9.99" : fixed(a.min_swr, 2);
    $("min-at").textContent = a.min_swr_at_ceiling ? "" : said("на %1 кГц", khz(a.min_swr_khz));
  } else {
    minSwr.textContent = "—";
    $("min-at").textContent = "";
  }
  let resonance = null;
  if (a && a.resonances_khz.length) {
    const aim = s.target_khz || (a.start_khz + a.stop_khz) / 2;
    resonance = a.resonances_khz.reduce((p, f) => Math.abs(f - aim) < Math.abs(p - aim) ? f : p);
  }
  $("resonance").textContent = khz(resonance);
  const advice = a ? adviceText(s.advice) : { big: s && s.sweeping ? "…" : "—", more: "" };
  // A figure and its unit (%, cm, or the Russian centimetre) stay on one line.
  $("advice").textContent = advice.big.replace(/ (%|cm|\u0441\u043c)$/, "\u00a0$1");
  $("advice-more").textContent = advice.more;
  showBands();
  showMarkers();
  const buttons = $("buttons");
  buttons.hidden = !(s && s.may_start);
  $("repeat").setAttribute("aria-pressed", s && s.repeat ? "true" : "false");
}

function showBands() {
  const box = $("bands");
  box.textContent = "";
  for (const b of (state && state.bands) || []) {
    const row = document.createElement("div");
    row.className = "bandrow";
    const name = document.createElement("span");
    name.textContent = b.name;
    const bar = document.createElement("div");
    bar.className = "bar";
    const width = b.to_khz - b.from_khz;
    for (const r of (state.analysis && state.analysis.swr2_ranges_khz) || []) {
      const from = Math.max(r[0], b.from_khz), to = Math.min(r[1], b.to_khz);
      if (to <= from) continue;
      const piece = document.createElement("span");
      piece.style.left = ((from - b.from_khz) / width * 100) + "%";
      piece.style.width = ((to - from) / width * 100) + "%";
      bar.appendChild(piece);
    }
    const pct = document.createElement("span");
    pct.className = "pct";
    pct.textContent = Math.floor(b.covered_fraction * 100) + " %";
    row.append(name, bar, pct);
    box.appendChild(row);
  }
}

function showMarkers() {
  const table = $("markers");
  table.textContent = "";
  const markers = (state && state.markers) || [];
  if (!markers.length) return;
  const head = table.insertRow();
  for (const t of ["", T("кГц"), T("КСВ"), T("R, Ом"), T("X, Ом")]) {
    const th = document.createElement("th");
    th.textContent = t;
    head.appendChild(th);
  }
  for (const m of markers) {
    const row = table.insertRow();
    for (const t of ["M" + m.number, khz(m.khz), fixed(m.swr, 2), fixed(m.r_ohm, 1), fixed(m.x_ohm, 1)])
      row.insertCell().textContent = t;
  }
}

// The canvas at the device's own pixel size.
function surface(canvas) {
  const ratio = window.devicePixelRatio || 1;
  const w = canvas.clientWidth, h = canvas.clientHeight;
  if (canvas.width !== Math.round(w * ratio) || canvas.height !== Math.round(h * ratio)) {
    canvas.width = Math.round(w * ratio);
    canvas.height = Math.round(h * ratio);
  }
  const g = canvas.getContext("2d");
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.clearRect(0, 0, w, h);
  return { g: g, w: w, h: h };
}

const SwrTop = 5;
function drawChart() {
  const { g, w, h } = surface($("chart"));
  const built = state && state.built;
  const a = state && state.analysis;
  let from = a ? a.start_khz : null, to = a ? a.stop_khz : null;
  if (live.khz.length && (!built || state.sweeping)) {
    from = from === null ? live.khz[0] : Math.min(from, live.khz[0]);
    to = to === null ? live.khz[live.khz.length - 1] : Math.max(to, live.khz[live.khz.length - 1]);
  }
  if (from === null || to <= from) {
    g.fillStyle = css("--dim");
    g.font = "15px system-ui";
    g.textAlign = "center";
    g.fillText(state && state.sweeping ? T("Идет сканирование…") : T("Сканирований пока нет"), w / 2, h / 2);
    return;
  }
  const left = 34, right = 8, top = 10, bottom = 22;
  const x = (f) => left + (f - from) / (to - from) * (w - left - right);
  const y = (s) => top + (SwrTop - Math.min(Math.max(s, 1), SwrTop)) / (SwrTop - 1) * (h - top - bottom);
  // The SWR <= 2 ranges and the ham bands behind everything.
  g.fillStyle = css("--band");
  for (const b of (state && state.bands) || [])
    g.fillRect(x(Math.max(b.from_khz, from)), top, x(Math.min(b.to_khz, to)) - x(Math.max(b.from_khz, from)), h - top - bottom);
  g.fillStyle = css("--shade");
  for (const r of (a && a.swr2_ranges_khz) || [])
    g.fillRect(x(r[0]), y(2), x(r[1]) - x(r[0]), y(1) - y(2));
  g.strokeStyle = css("--grid");
  g.fillStyle = css("--dim");
  g.font = "12px system-ui";
  g.lineWidth = 1;
  g.textAlign = "right";
  for (let s = 1; s <= SwrTop; ++s) {
    g.beginPath(); g.moveTo(left, y(s)); g.lineTo(w - right, y(s)); g.stroke();
    g.fillText(String(s), left - 5, y(s) + 4);
  }
  g.textAlign = "center";
  g.textAlign = "left";
  g.fillText(khz(from), left, h - 6);
  g.textAlign = "right";
  g.fillText(said("%1 кГц", khz(to)), w - right, h - 6);
  g.strokeStyle = css("--dim");
  g.setLineDash([2, 3]);
  for (const b of (state && state.bands) || [])
    for (const edge of [b.from_khz, b.to_khz])
      if (edge > from && edge < to) { g.beginPath(); g.moveTo(x(edge), top); g.lineTo(x(edge), h - bottom); g.stroke(); }
  if (state && state.target_khz && state.target_khz > from && state.target_khz < to) {
    g.setLineDash([6, 3, 1, 3]);
    g.beginPath(); g.moveTo(x(state.target_khz), top); g.lineTo(x(state.target_khz), h - bottom); g.stroke();
  }
  const curve = (k, s, colour, dash, width) => {
    g.strokeStyle = colour; g.setLineDash(dash); g.lineWidth = width;
    g.beginPath();
    let pen = false;
    for (let i = 0; i < k.length; ++i) {
      if (s[i] === null) { pen = false; continue; }
      if (pen) g.lineTo(x(k[i]), y(s[i])); else g.moveTo(x(k[i]), y(s[i]));
      pen = true;
    }
    g.stroke();
  };
  const sweeping = state && state.sweeping;
  // The band's last sweeps from the journal, faint and dotted, older ones fainter.
  const history = (state && state.history) || [];
  history.forEach((past, i) => {
    g.globalAlpha = 0.35 + 0.5 * (i + 1) / history.length;
    curve(past.frequency_khz, past.swr, css("--history"), [1, 3], 1.2);
  });
  g.globalAlpha = 1;
  if (built)
    curve(built.frequency_khz, built.swr, sweeping ? css("--previous") : css("--curve"), sweeping ? [2, 3] : [], sweeping ? 1.5 : 2.5);
  if (sweeping)
    curve(live.khz, live.swr, css("--curve"), [], 2.5);
  g.setLineDash([]);
}

// Baselines of the trend's last figure and the target's label, at least a line apart, the
// figure above where the resonance is at or above the target, both inside a canvas `h` high.
function apartLabels(figureY, targetY, figureAbove, h) {
  const gap = 14, top = 12, bottom = h - 2;
  if (Math.abs(figureY - targetY) >= gap) return [figureY, targetY];
  const middle = (figureY + targetY) / 2;
  figureY = middle + (figureAbove ? -gap / 2 : gap / 2);
  targetY = middle + (figureAbove ? gap / 2 : -gap / 2);
  const shift = Math.max(0, top - Math.min(figureY, targetY)) - Math.max(0, Math.max(figureY, targetY) - bottom);
  return [figureY + shift, targetY + shift];
}

function drawTrend() {
  const { g, w, h } = surface($("trend"));
  const points = ((state && state.trend) || []).filter((p) => p.resonance_khz !== null);
  g.fillStyle = css("--dim");
  g.font = "12px system-ui";
  if (points.length < 1) {
    g.textAlign = "center";
    g.fillText(T("Нужно хотя бы одно сканирование с резонансом"), w / 2, h / 2 + 4);
    return;
  }
  let low = Math.min(...points.map((p) => p.resonance_khz)), high = Math.max(...points.map((p) => p.resonance_khz));
  if (state.target_khz) { low = Math.min(low, state.target_khz); high = Math.max(high, state.target_khz); }
  if (high - low < 2) { low -= 1; high += 1; }
  const left = 8, right = 92, top = 16, bottom = 10;
  const x = (i) => left + (points.length === 1 ? 0.5 : i / (points.length - 1)) * (w - left - right);
  const y = (f) => top + (high - f) / (high - low) * (h - top - bottom);
  if (state.target_khz) {
    g.strokeStyle = css("--dim"); g.setLineDash([5, 4]);
    g.beginPath(); g.moveTo(left, y(state.target_khz)); g.lineTo(w - right, y(state.target_khz)); g.stroke();
    g.setLineDash([]);
  }
  g.strokeStyle = css("--curve"); g.fillStyle = css("--curve"); g.lineWidth = 2;
  g.beginPath();
  points.forEach((p, i) => i ? g.lineTo(x(i), y(p.resonance_khz)) : g.moveTo(x(i), y(p.resonance_khz)));
  g.stroke();
  points.forEach((p, i) => { g.beginPath(); g.arc(x(i), y(p.resonance_khz), 3, 0, 7); g.fill(); });
  const last = points[points.length - 1];
  // The last figure and the target's label share the right margin: one steps aside.
  let figureY = Math.max(12, y(last.resonance_khz) - 6);
  if (state.target_khz) {
    let targetY;
    [figureY, targetY] = apartLabels(figureY, y(state.target_khz) + 4, last.resonance_khz >= state.target_khz, h);
    g.fillStyle = css("--dim");
    g.textAlign = "left";
    g.fillText(said("цель %1", khz(state.target_khz)), w - right + 4, targetY);
  }
  g.fillStyle = css("--fg");
  g.textAlign = "left";
  g.fillText(said("%1 кГц", khz(last.resonance_khz)), w - right + 4, figureY);
}

function redraw() {
  showFigures();
  drawChart();
  drawTrend();
}

function take(message) {
  if (message.type === "state") {
    const wasSweeping = state && state.sweeping;
    state = message.state;
    if (!state.sweeping || !wasSweeping) live = { khz: [], swr: [] };
    // The program's language changed: the page follows, unless the address chose one.
    if (!askedLanguage && state.language && state.language !== textsLanguage) loadTexts(state.language);
  } else if (message.type === "status") {
    if (!state) return;
    if (message.sweeping && !state.sweeping) live = { khz: [], swr: [] };
    state.band = message.band;
    state.sweeping = message.sweeping;
    state.points_received = message.points_received;
  } else if (message.type === "points") {
    if (message.from === 0) live = { khz: [], swr: [] };
    if (message.from !== live.khz.length) return; // a gap: the next state fills it
    live.khz.push(...message.frequency_khz);
    live.swr.push(...message.swr);
  } else if (message.type === "restart") {
    live = { khz: [], swr: [] };
  }
  redraw();
}

function connect() {
  clearTimeout(retryTimer);
  if (socket && socket.readyState <= 1) return;
  const scheme = location.protocol === "https:" ? "wss://" : "ws://";
  socket = new WebSocket(scheme + location.host + "/ws" + location.search);
  socket.binaryType = "arraybuffer";
  const decoder = new TextDecoder();
  socket.onopen = () => { retry = 1000; $("link").classList.add("on"); };
  socket.onmessage = (event) => {
    const text = typeof event.data === "string" ? event.data : decoder.decode(event.data);
    take(JSON.parse(text));
  };
  socket.onclose = () => {
    $("link").classList.remove("on");
    $("status").textContent = T("Нет связи с программой, подключаюсь снова…");
    retryTimer = setTimeout(connect, retry);
    retry = Math.min(retry * 2, 8000);
  };
}

// The program answers what it did: a Start refused says why, under the buttons.
let answerTimer = 0;
async function ask(path) {
  $("answer").textContent = "";
  clearTimeout(answerTimer);
  answerTimer = setTimeout(() => { $("answer").textContent = ""; }, 10000);
  try {
    const answer = await fetch(path + location.search, { method: "POST", cache: "no-store" });
    const said = await answer.json();
    if (said.ok === false) $("answer").textContent = T("Старт не выполнен: %1").replace("%1", said.reason || "");
  } catch (e) {
    $("answer").textContent = T("Программа не ответила");
  }
}

$("start").addEventListener("click", () => ask("/start"));
$("repeat").addEventListener("click", () => ask("/repeat"));
// A phone that slept: connected again at once, and the latest state comes with the connection.
document.addEventListener("visibilitychange", () => { if (!document.hidden) { retry = 1000; connect(); } });
window.addEventListener("resize", () => { drawChart(); drawTrend(); });
window.matchMedia("(prefers-color-scheme: dark)").addEventListener("change", redraw);

// The texts of the page itself; what is drawn from the state follows with the next redraw.
async function loadTexts(language) {
  try {
    const query = new URLSearchParams(location.search);
    if (language) query.set("lang", language);
    const answer = await fetch("/texts.json?" + query.toString(), { cache: "no-store" });
    const said = await answer.json();
    texts = said.texts;
    textsLanguage = said.language;
  } catch (e) {
    return; // the Russian sources stand
  }
  document.documentElement.lang = textsLanguage;
  document.title = T("Антенна");
  $("link").title = T("Связь с программой");
  $("min-swr-name").textContent = T("Мин. КСВ");
  $("resonance-name").textContent = T("Резонанс");
  $("resonance-unit").textContent = T("кГц");
  $("chart").setAttribute("aria-label", T("КСВ по частоте"));
  $("trend-name").textContent = T("Резонанс по сканированиям");
  $("trend").setAttribute("aria-label", T("Резонанс по сканированиям"));
  $("start").textContent = T("Старт");
  $("repeat").textContent = T("Повторять сканирование");
  if (!state) $("status").textContent = T("Подключение…");
  else redraw();
}
loadTexts(askedLanguage).then(connect);
