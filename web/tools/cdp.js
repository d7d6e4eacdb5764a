// A small DevTools-protocol client over a WebSocket of our own (text frames only, which is all
// the protocol uses), and a headless Chromium to drive with it.
"use strict";
const http = require("http");
const crypto = require("crypto");
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

class WebSocketClient {
  constructor(socket, head) {
    this.socket = socket;
    this.buffer = head && head.length ? Buffer.from(head) : Buffer.alloc(0);
    this.parts = [];
    this.onmessage = null;
    this.onclose = null;
    socket.on("data", (d) => { this.buffer = Buffer.concat([this.buffer, d]); this.parse(); });
    socket.on("close", () => this.onclose && this.onclose());
    socket.on("error", () => {});
    if (this.buffer.length) setImmediate(() => this.parse());
  }

  static connect(url) {
    return new Promise((resolve, reject) => {
      const u = new URL(url);
      const key = crypto.randomBytes(16).toString("base64");
      const req = http.request({ host: u.hostname, port: u.port, path: u.pathname + u.search,
        headers: { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": key } });
      req.on("upgrade", (res, socket, head) => {
        const accept = crypto.createHash("sha1").update(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").digest("base64");
        if (res.headers["sec-websocket-accept"] !== accept) { socket.destroy(); reject(new Error("the DevTools endpoint answered the handshake wrongly")); return; }
        resolve(new WebSocketClient(socket, head));
      });
      req.on("response", (res) => reject(new Error(`the DevTools endpoint refused the WebSocket (HTTP ${res.statusCode})`)));
      req.on("error", reject);
      req.end();
    });
  }

  parse() {
    for (;;) {
      const b = this.buffer;
      if (b.length < 2) return;
      const fin = (b[0] & 0x80) !== 0, opcode = b[0] & 0x0f;
      let len = b[1] & 0x7f, at = 2;
      if (len === 126) { if (b.length < 4) return; len = b.readUInt16BE(2); at = 4; }
      else if (len === 127) { if (b.length < 10) return; len = Number(b.readBigUInt64BE(2)); at = 10; }
      if (b[1] & 0x80) at += 4;  // servers do not mask, but a mask key would sit here
      if (b.length < at + len) return;
      const payload = b.subarray(at, at + len);
      this.buffer = b.subarray(at + len);
      if (opcode === 0x8) { this.socket.end(); return; }
      if (opcode === 0x9) { this.send(payload, 0xa); continue; }
      if (opcode === 0x1 || opcode === 0x0) {
        this.parts.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.parts).toString("utf8");
          this.parts = [];
          if (this.onmessage) this.onmessage(text);
        }
      }
    }
  }

  send(data, opcode = 0x1) {
    const payload = Buffer.isBuffer(data) ? data : Buffer.from(String(data), "utf8");
    const mask = crypto.randomBytes(4);
    let header;
    if (payload.length < 126) { header = Buffer.alloc(2); header[1] = 0x80 | payload.length; }
    else if (payload.length < 65536) { header = Buffer.alloc(4); header[1] = 0x80 | 126; header.writeUInt16BE(payload.length, 2); }
    else { header = Buffer.alloc(10); header[1] = 0x80 | 127; header.writeBigUInt64BE(BigInt(payload.length), 2); }
    header[0] = 0x80 | opcode;
    const masked = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; i++) masked[i] = payload[i] ^ mask[i & 3];
    this.socket.write(Buffer.concat([header, mask, masked]));
  }

  close() { try { this.send(Buffer.alloc(0), 0x8); } catch (e) { /* gone already */ } this.socket.end(); }
}

// Commands and events over one browser connection; sessions name the page they go to.
class Cdp {
  constructor(ws) {
    this.ws = ws;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    ws.onmessage = (text) => {
      const msg = JSON.parse(text);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
    ws.onclose = () => { for (const p of this.pending.values()) p.reject(new Error("the browser went away")); this.pending.clear(); };
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify(msg));
    });
  }
  on(fn) { this.listeners.push(fn); }
}

// Starts Debian's Chromium headless with WebGL through SwiftShader and a profile of its own.
function launchChromium({ width, height }) {
  const exe = ["/usr/bin/chromium", "/usr/bin/chromium-browser"].find((p) => fs.existsSync(p));
  if (!exe) throw new Error("Chromium is not installed (tools/install-deps installs it)");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tillwick-chromium-"));
  const args = ["--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist", "--enable-webgl",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking", "--disable-extensions",
    "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows", `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // Chromium refuses root otherwise
  const child = spawn(exe, [...args, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let err = "";
    const timer = setTimeout(() => reject(new Error("Chromium did not open its DevTools port in 30 s:\n" + err)), 30000);
    child.stderr.on("data", (d) => {
      err += d;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(err);
      if (m) {
        clearTimeout(timer);
        resolve({ child, url: m[1], profile, close: () => { child.kill("SIGTERM"); setTimeout(() => fs.rmSync(profile, { recursive: true, force: true }), 500); } });
      }
    });
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error(`Chromium ended (${code}) before it opened its DevTools port:\n${err}`)); });
  });
}

module.exports = { WebSocketClient, Cdp, launchChromium };
