// A small static file server for the browser build, on 127.0.0.1 only.
//   node scripts/web-serve.mjs DIR [PORT]      (PORT 0 or none: any free port)
// Only files inside DIR are served; the request path is never handed to a shell.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".json": "application/json", ".otf": "font/otf", ".css": "text/css",
};

export function serve(dir, port = 0) {
  const root = fs.realpathSync(dir);
  const server = http.createServer((req, res) => {
    let file;
    try {
      const url = new URL(req.url, "http://127.0.0.1");
      file = path.resolve(root, "." + decodeURIComponent(url.pathname));
      if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") return void res.writeHead(405).end();
    fs.realpath(file, (err, real) => {
      if (err || (real !== root && !real.startsWith(root + path.sep))) return void res.writeHead(404).end();
      fs.stat(real, (statErr, stat) => {
        if (statErr || !stat.isFile()) return void res.writeHead(404).end();
        res.writeHead(200, {
          "Content-Type": TYPES[path.extname(real)] || "application/octet-stream",
          "Content-Length": stat.size,
          "Cache-Control": "no-cache",
        });
        if (req.method === "HEAD") return void res.end();
        fs.createReadStream(real).pipe(res);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const [dir, portText = "0"] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: web-serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(dir, port);
  console.log(`Serving the game at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
