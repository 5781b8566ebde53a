// Two versions of the site for the tests of updates: A, the site as built,
// and B, a copy whose page, scripts, style, module and pictures all carry a
// marker, with its service worker written anew by the build's own script.
// A file served to a page is told to be B's by the marker in its bytes.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { appendFile, cp, mkdir, mkdtemp, readdir, readFile, rm, stat, symlink } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repositoryRoot, requireSite } from '../../../../drivers/browsers/chromium.mjs';
import { mimeTypeOf } from '../../../../src/web/server/static-server.mjs';

export const versionMarker = 'torvanes-test-version-B';

// The files that B changes, by how a marker goes into them without
// changing what they do.
const markers = new Map([
  ['.html', `\n<!-- ${versionMarker} -->\n`],
  ['.js', `\n/* ${versionMarker} */\n`],
  ['.css', `\n/* ${versionMarker} */\n`],
  ['.wasm', wasmCustomSection(versionMarker)],
  // Picture decoders ignore what follows the picture's data.
  ['.webp', versionMarker],
  ['.png', versionMarker],
]);

export const isMarkedFile = (file) => markers.has(path.extname(file)) && path.basename(file) !== 'service-worker.js';

// A WebAssembly custom section with this name and nothing else: any
// module may end with it.
function wasmCustomSection(name) {
  const leb = (value) => {
    const bytes = [];
    do {
      let byte = value & 0x7f;
      value >>>= 7;
      if (value)
        byte |= 0x80;
      bytes.push(byte);
    } while (value);
    return bytes;
  };
  const nameBytes = [...Buffer.from(name)];
  const content = [...leb(nameBytes.length), ...nameBytes];
  return Buffer.from([0, ...leb(content.length), ...content]);
}

async function filesUnder(directory, prefix = '') {
  const files = [];
  for (const entry of await readdir(directory, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory())
      files.push(...await filesUnder(path.join(directory, entry.name), relative + '/'));
    else
      files.push(relative);
  }
  return files;
}

export function writeServiceWorker(site) {
  execFileSync('cmake', [
    `-DSITE_DIR=${site}`, '-DVERSION=1.00',
    `-DTEMPLATE=${path.join(repositoryRoot, 'src/web/service-worker/service-worker.js.in')}`,
    '-P', path.join(repositoryRoot, 'src/web/service-worker/service-worker.cmake'),
  ]);
}

// The site retired: a folder with the worker that retires it alone,
// written by the build's own script, as scripts/web --retire writes it.
export async function writeRetiredSite(directory) {
  await mkdir(directory, { recursive: true });
  execFileSync('cmake', [
    `-DOUTPUT=${path.join(directory, 'service-worker.js')}`,
    `-DTEMPLATE=${path.join(repositoryRoot, 'src/web/service-worker/retire-service-worker.js.in')}`,
    '-P', path.join(repositoryRoot, 'src/web/service-worker/service-worker.cmake'),
  ]);
  return directory;
}

// The cache name that a site's service worker fills when the site is
// served at `scope`.
export async function cacheNameOf(site, scope = '/') {
  const worker = await readFile(path.join(site, 'service-worker.js'), 'utf8');
  return `les-torvanes-${/const cacheName = ownCacheName\('([^']+)'\);/.exec(worker)[1]} ${scope}`;
}

// Resolves to { a, b, marked, close }: the two sites' directories, the
// files B changed, and close() to delete them.
export async function buildTwoVersions() {
  const scratch = await mkdtemp(path.join(tmpdir(), 'torvanes-versions-'));
  const a = path.join(scratch, 'a');
  const b = path.join(scratch, 'b');
  await cp(requireSite(), a, { recursive: true });
  await cp(requireSite(), b, { recursive: true });
  const marked = (await filesUnder(b)).filter(isMarkedFile);
  for (const file of marked)
    await appendFile(path.join(b, file), markers.get(path.extname(file)));
  writeServiceWorker(b);
  return { a, b, marked, close: () => rm(scratch, { recursive: true, force: true }) };
}

// A static host whose site can be switched from one version to another,
// and made to fail: `fault` is null or { file, kind }, kind "404" (the file
// is missing), "cut" (the connection drops halfway through the file) or
// "old" (the file is still the one of the site in `fault.from`, as in a
// deploy half done); `down` drops every connection. Files may be kept for
// an hour by the browser's own cache, as many static hosts allow.
export async function startSwitchableServer(root) {
  const host = { root, fault: null, down: false, faultsServed: 0 };
  const server = createServer(async (request, response) => {
    if (host.down) {
      request.socket.destroy();
      return;
    }
    let relative = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).slice(1);
    if (relative === '' || relative.endsWith('/'))
      relative += 'index.html';
    const file = path.resolve(host.root, relative);
    const info = file.startsWith(host.root + path.sep) ? await stat(file).catch(() => null) : null;
    const fault = host.fault?.file === relative ? host.fault.kind : null;
    if (fault)
      ++host.faultsServed;
    if (!info?.isFile() || fault === '404') {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('introuvable\n');
      return;
    }
    const bytes = await readFile(fault === 'old' ? path.resolve(host.fault.from, relative) : file);
    response.writeHead(200, {
      'Content-Type': mimeTypeOf(file),
      'Content-Length': bytes.length,
      'Cache-Control': relative === 'service-worker.js' ? 'no-cache' : 'max-age=3600',
    });
    if (fault === 'cut') {
      response.write(bytes.subarray(0, bytes.length >> 1), () => request.socket.destroy());
      return;
    }
    response.end(bytes);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  host.url = `http://127.0.0.1:${server.address().port}/`;
  host.close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(() => resolve());
  });
  return host;
}

// Records which version each changed file that a page receives belongs to
// (from the network or from its service worker). versions() resolves to
// the versions seen since the last clear(), and the files seen of each.
export function watchVersions(page, marked) {
  const markedPaths = new Set(marked.map((file) => `/${file}`));
  let seen = [];
  page.on('response', (response) => {
    let urlPath = new URL(response.url()).pathname;
    if (urlPath.endsWith('/'))
      urlPath += 'index.html';
    if (!markedPaths.has(urlPath) || response.status() !== 200)
      return;
    seen.push(response.body()
      .then((body) => ({ file: urlPath, version: body.includes(versionMarker) ? 'B' : 'A' }))
      .catch(() => null));
  });
  return {
    clear() { seen = []; },
    async versions() {
      const byVersion = {};
      for (const entry of await Promise.all(seen)) {
        if (entry)
          (byVersion[entry.version] ??= new Set()).add(entry.file);
      }
      return byVersion;
    },
  };
}

// One origin that serves copies of the site at several scopes (/stable/,
// /beta/, ...), as a preview beside production: `scopes` maps each folder
// name to the site it serves, and serve(name, site) switches one. The
// folders are links in a folder of the host's own.
export async function startScopedServer(scopes) {
  const origin = await mkdtemp(path.join(tmpdir(), 'torvanes-origin-'));
  const host = await startSwitchableServer(origin);
  host.serve = async (name, site) => {
    await rm(path.join(origin, name), { force: true });
    await symlink(site, path.join(origin, name));
  };
  for (const [name, site] of Object.entries(scopes))
    await host.serve(name, site);
  const close = host.close;
  host.close = async () => {
    await close();
    await rm(origin, { recursive: true, force: true });
  };
  return host;
}
