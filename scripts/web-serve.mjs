// Serves the browser build on this machine only (127.0.0.1): `node scripts/web-serve.mjs DIR
// [PORT]` (PORT 0 takes a free one). Files outside DIR are never served. Imported, serve()
// does the same for a test.
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

/// Resolves to the listening server; its port is server.address().port.
export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.resolve(root, "." + (name.endsWith("/") ? name + "game.html" : name));
    try {
      if (!file.startsWith(root + path.sep)) throw new Error("outside");
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw new Error("not a file");
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
      });
      createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, port = "8080"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node scripts/web-serve.mjs DIR [PORT]");
    process.exit(2);
  }
  if (!/^\d+$/.test(port) || Number(port) > 65535) {
    console.error(`web-serve: port "${port}" is not a number from 0 to 65535`);
    process.exit(2);
  }
  try {
    await fs.access(path.join(dir, "game.html"));
  } catch {
    console.error(`web-serve: ${dir}: no game.html there (build it with scripts/web-build.sh)`);
    process.exit(1);
  }
  const server = await serve(dir, Number(port)).catch((error) => {
    console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`web: the game is at http://localhost:${server.address().port}/ (Ctrl+C ends)`);
}
