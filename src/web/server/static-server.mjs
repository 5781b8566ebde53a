// A static file server on the loopback address: what a static host does
// for the site, and nothing more. Like a real host it sends the compressed
// siblings that the build writes beside each file (FILE.br, FILE.gz, as
// nginx's gzip_static and brotli_static do) to a browser that accepts
// them, and compresses with gzip what has none; it lets browsers keep
// versioned files (named with a "?v=" query, see src/web/page/page.cmake)
// for a year, and has them ask again for every other file, answering "not
// modified" when it has not changed (by its tag, or else its date). It
// sends the headers that the site asks of a host
// (build-web/security-headers.nginx gives them for nginx): the content
// security policy that the site's page carries, nosniff and no referrer.
// With --uncompressed it sends every file as it is, as simple hosts do.
//
//   node src/web/server/static-server.mjs [--port N] [--uncompressed] DIRECTORY...
//   serves the DIRECTORY (the first that has a file wins) on
//   http://127.0.0.1:N/ (default 8000; 0: a free port) until interrupted.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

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
  ['.webp', 'image/webp'],
  ['.svg', 'image/svg+xml'],
  ['.ico', 'image/vnd.microsoft.icon'],
  ['.woff2', 'font/woff2'],
  ['.woff', 'font/woff'],
  ['.ttf', 'font/ttf'],
  ['.otf', 'font/otf'],
  ['.txt', 'text/plain; charset=utf-8'],
]);

// Already compressed: sent as they are.
const compressedTypes = new Set(['.png', '.webp', '.woff2']);

// The siblings a build may write beside a file, in the order they are
// preferred, by the encoding each holds.
const siblingEncodings = [['br', '.br'], ['gzip', '.gz']];

export const versionedCacheControl = 'public, max-age=31536000, immutable';

export function mimeTypeOf(fileName) {
  return mimeTypes.get(path.extname(fileName).toLowerCase()) ?? 'application/octet-stream';
}

const isWithin = (root, file) => file === root || file.startsWith(root + path.sep);

// The file under one of the roots (the first that has it) that a URL path
// names, or null. A path that would leave its root names nothing, as
// written or once its symbolic links are followed.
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
    if (!isWithin(root, candidate))
      continue;
    const [realRoot, realFile] = await Promise.all([realpath(root), realpath(candidate)].map((found) => found.catch(() => null)));
    if (!realRoot || !realFile || !isWithin(realRoot, realFile))
      continue;
    const info = await stat(realFile).catch(() => null);
    if (info?.isFile())
      return {
        root, realRoot, file: realFile,
        modified: new Date(Math.floor(info.mtimeMs / 1000) * 1000), modifiedMs: info.mtimeMs,
        // As nginx's: time and size, here to the millisecond, so that a
        // file rebuilt within the second of a copy kept is told from it.
        tag: `"${Math.floor(info.mtimeMs).toString(16)}-${info.size.toString(16)}"`,
      };
  }
  return null;
}

// The content security policy of the site in `root`: the one its page
// carries in a <meta> element (src/web/page/page.cmake), or none.
async function sitePolicy(root) {
  const page = await readFile(path.join(root, 'index.html'), 'utf8').catch(() => '');
  return /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page)?.[1] ?? null;
}

// The encodings that an Accept-Encoding header accepts (a q of 0 refuses).
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const entry of header.split(',')) {
    const [name, ...parameters] = entry.trim().toLowerCase().split(';');
    const quality = parameters.map((parameter) => /^\s*q=([\d.]+)\s*$/.exec(parameter)?.[1]).find(Boolean);
    if (name && (quality === undefined || Number(quality) > 0))
      accepted.add(name);
  }
  return accepted;
}

// The sibling of `found` with this suffix, if there is one within its
// folder (followed through its symbolic links) and no older than the file.
async function siblingOf(found, suffix) {
  const sibling = await realpath(found.file + suffix).catch(() => null);
  if (!sibling || !isWithin(found.realRoot, sibling))
    return null;
  const info = await stat(sibling).catch(() => null);
  return info?.isFile() && info.mtimeMs >= found.modifiedMs ? sibling : null;
}

// The body of a file as sent: its sibling in the first encoding that the
// browser accepts, where the build wrote one no older than the file;
// otherwise, for a file worth compressing and a browser that accepts it,
// gzip at level 9 (as a host's precompressed files would be), kept while
// the file is unchanged; otherwise the file as it is.
const compressedBodies = new Map();

async function bodyOf(found, accepted, compress) {
  if (compress) {
    for (const [encoding, suffix] of siblingEncodings) {
      if (!accepted.has(encoding))
        continue;
      const sibling = await siblingOf(found, suffix);
      if (sibling)
        return { bytes: await readFile(sibling), encoding };
    }
  }
  const bytes = await readFile(found.file);
  if (!compress || !accepted.has('gzip') || compressedTypes.has(path.extname(found.file).toLowerCase()))
    return { bytes, encoding: null };
  const key = `${found.file} ${found.modifiedMs}`;
  if (!compressedBodies.has(key))
    compressedBodies.set(key, gzipSync(bytes, { level: 9 }));
  return { bytes: compressedBodies.get(key), encoding: 'gzip' };
}

// Whether the browser's copy is the file: by its tag where it sends one
// (the date then does not count), or else by its date.
function notModified(headers, found) {
  const tags = headers['if-none-match'];
  if (tags !== undefined)
    return tags.trim() === '*' || tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === found.tag);
  return Date.parse(headers['if-modified-since'] ?? '') >= found.modified.getTime();
}

async function answer(roots, options, request, response) {
  const url = new URL(request.url, 'http://127.0.0.1');
  if (options.violations && request.method === 'POST' && url.pathname === violationReportPath) {
    const report = await text(request);
    try {
      options.violations.push(JSON.parse(report));
    } catch {
      options.violations.push({ unreadable: report });
    }
    response.writeHead(204).end();
    return;
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const found = await findFile(roots, url.pathname);
  if (!found) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('introuvable\n');
    return;
  }
  const policy = await sitePolicy(found.root);
  const headers = {
    'Cache-Control': url.searchParams.has('v') ? versionedCacheControl : 'no-cache',
    'Last-Modified': found.modified.toUTCString(),
    // Weak: it stands for the file in every encoding sent.
    ETag: `W/${found.tag}`,
    Vary: 'Accept-Encoding',
    ...(policy ? { 'Content-Security-Policy': options.violations ? `${policy}; report-uri ${violationReportPath}` : policy } : {}),
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };
  if (notModified(request.headers, found)) {
    response.writeHead(304, headers).end();
    return;
  }
  const { bytes, encoding } = await bodyOf(found, acceptedEncodings(request.headers['accept-encoding']), options.compress);
  response.writeHead(200, {
    ...headers,
    'Content-Type': mimeTypeOf(found.file),
    'Content-Length': bytes.length,
    ...(encoding ? { 'Content-Encoding': encoding } : {}),
  });
  response.end(request.method === 'HEAD' ? undefined : bytes);
}

const text = async (request) => {
  const chunks = [];
  for await (const chunk of request)
    chunks.push(chunk);
  return Buffer.concat(chunks).toString();
};

// Where browsers send the reports of what the policy blocked, when the
// tests ask for them.
const violationReportPath = '/.content-security-policy-reports';

// Serves the files of `roots` (directories, searched in order) until
// close(), on `port` (0: one the system chooses). Resolves to
// { url, requests, violations, closed, close }: `requests` logs the path
// and status of every request answered, in order. With `reportViolations`, the policy
// asks browsers to report what it blocks, and `violations` collects the
// reports (the body of each, as JSON). Without `compress`, every file goes
// as it is.
export async function listenStaticServer(roots, port, { reportViolations = false, compress = true } = {}) {
  const absoluteRoots = roots.map((root) => path.resolve(root));
  const requests = [];
  const options = { violations: reportViolations ? [] : null, compress };
  const server = createServer((request, response) => {
    response.on('finish', () => requests.push({ path: new URL(request.url, 'http://127.0.0.1').pathname, status: response.statusCode }));
    answer(absoluteRoots, options, request, response).catch((error) => {
      if (!response.headersSent)
        response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(`erreur du serveur : ${error.message}\n`);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const handle = {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    violations: options.violations,
    closed: false,
    close: () => new Promise((resolve) => {
      handle.closed = true;
      server.closeAllConnections();
      server.close(() => resolve());
    }),
  };
  return handle;
}

// On a port the system chooses.
export function startStaticServer(...roots) {
  return listenStaticServer(roots, 0);
}

// The same, with the reports of what the policy blocks collected.
export function startStaticServerReportingViolations(...roots) {
  return listenStaticServer(roots, 0, { reportViolations: true });
}

// The server runs in a process of its own, as a host would: the driver's
// work in this process never delays its answers. Without `compress`, it
// sends every file as it is.
export async function startServerProcess(folders, { compress = true } = {}) {
  const script = fileURLToPath(import.meta.url);
  const switches = ['--port', '0', ...(compress ? [] : ['--uncompressed'])];
  const child = spawn(process.execPath, [script, ...switches, ...folders], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let output = '';
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(output);
      if (found)
        resolve(found[0]);
    });
    child.once('exit', (code) => reject(new Error(`the static server stopped (status ${code})`)));
  });
  return { url, close: () => child.kill() };
}

function usage(message) {
  console.error(`${message}\nusage : static-server.mjs [--port N] [--uncompressed] DOSSIER...`);
  process.exit(2);
}

async function main(args) {
  let port = 8000;
  let compress = true;
  const folders = [];
  for (let at = 0; at < args.length; ++at) {
    if (args[at] === '--uncompressed') {
      compress = false;
      continue;
    }
    if (args[at] !== '--port') {
      folders.push(args[at]);
      continue;
    }
    port = Number(args[++at]);
    if (!/^\d+$/.test(args[at] ?? '') || port > 65535)
      usage(`port invalide : « ${args[at] ?? ''} »`);
  }
  if (folders.length === 0)
    usage('aucun dossier à servir');
  for (const folder of folders) {
    const info = await stat(folder).catch(() => null);
    if (!info?.isDirectory())
      usage(`pas un dossier : « ${folder} »`);
  }
  const server = await listenStaticServer(folders, port, { compress }).catch((error) => {
    console.error(`impossible d’écouter sur le port ${port} : ${error.message}`);
    process.exit(1);
  });
  console.log(`Les torvanes : ${server.url} (Ctrl+C pour arrêter)`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url))
  await main(process.argv.slice(2));
