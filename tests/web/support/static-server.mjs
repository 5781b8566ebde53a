// A static file server on the loopback address, on a port the system
// chooses: what any static host does for the site, and nothing more.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import path from 'node:path';

const mimeTypes = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.json', 'application/json'],
  ['.webmanifest', 'application/manifest+json'],
  ['.wasm', 'application/wasm'],
  ['.bmp', 'image/bmp'],
  ['.png', 'image/png'],
  ['.svg', 'image/svg+xml'],
  ['.ico', 'image/vnd.microsoft.icon'],
  ['.woff2', 'font/woff2'],
  ['.woff', 'font/woff'],
  ['.ttf', 'font/ttf'],
  ['.otf', 'font/otf'],
  ['.txt', 'text/plain; charset=utf-8'],
]);

export function mimeTypeOf(fileName) {
  return mimeTypes.get(path.extname(fileName).toLowerCase()) ?? 'application/octet-stream';
}

// The file under one of the roots (the first that has it) that a URL path
// names, or null. A path that would leave its root names nothing.
async function findFile(roots, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (relative.endsWith('/'))
    relative += 'index.html';
  for (const root of roots) {
    const candidate = path.resolve(root, '.' + relative);
    if (candidate !== root && !candidate.startsWith(root + path.sep))
      continue;
    const info = await stat(candidate).catch(() => null);
    if (info?.isFile())
      return { file: candidate, size: info.size };
  }
  return null;
}

// Serves the files of `roots` (directories, searched in order) until
// close(). Resolves to { url, requests, close }: `requests` logs the path
// and status of every request answered, in order.
export async function startStaticServer(...roots) {
  const absoluteRoots = roots.map((root) => path.resolve(root));
  const requests = [];
  const server = createServer(async (request, response) => {
    response.on('finish', () => requests.push({ path: new URL(request.url, 'http://127.0.0.1').pathname, status: response.statusCode }));
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const found = await findFile(absoluteRoots, urlPath);
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('introuvable\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': mimeTypeOf(found.file),
      'Content-Length': found.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(found.file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(() => resolve());
    }),
  };
}
