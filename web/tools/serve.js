// Serves a built browser version on 127.0.0.1 only: files inside the folder and nothing else.
//   node web/tools/serve.js FOLDER PORT
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
};

function serve(folder, port, onReady) {
  const rootDir = fs.realpathSync(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch (e) {
      res.writeHead(400).end("bad address");
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(rootDir, "." + name);
    // Nothing outside the folder, whatever the address says (.., links, encoded slashes).
    let real;
    try {
      real = fs.realpathSync(file);
    } catch (e) {
      res.writeHead(404).end("not found");
      return;
    }
    if (real !== rootDir && !real.startsWith(rootDir + path.sep)) {
      res.writeHead(404).end("not found");
      return;
    }
    fs.stat(real, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end("not found");
        return;
      }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(real)] || "application/octet-stream",
        "Content-Length": st.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") return res.end();
      fs.createReadStream(real).pipe(res);
    });
  });
  server.listen(port, "127.0.0.1", () => onReady && onReady(server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port || "")) {
    console.error("usage: node web/tools/serve.js FOLDER PORT");
    process.exit(2);
  }
  serve(folder, Number(port), (p) => console.log(`web: serving ${folder} on http://127.0.0.1:${p}/`));
}
