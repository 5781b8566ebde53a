// The test server serves what a static host would: the right types, the
// index of a folder, nothing outside its folders (through a symbolic link
// neither), the compressed siblings that the build writes or else gzip where
// the browser accepts it (nothing compressed when told so), a year's cache
// for versioned files and "not modified" answers.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, symlink, utimes, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { brotliCompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { listenStaticServer, startStaticServer, versionedCacheControl } from '../../../src/web/server/static-server.mjs';

// A raw GET, so that the path reaches the server exactly as written.
function get(url, rawPath, method = 'GET', headers = {}) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    const outgoing = request({ hostname, port, path: rawPath, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({
        status: response.statusCode,
        type: response.headers['content-type'],
        length: response.headers['content-length'],
        headers: response.headers,
        raw: Buffer.concat(chunks),
        body: Buffer.concat(chunks).toString(),
      }));
    });
    outgoing.on('error', reject);
    outgoing.end();
  });
}

const scriptText = 'console.log("les torvanes");\n'.repeat(50);

describe('static server', () => {
  let scratch, server, linkedServer, uncompressedServer;

  before(async () => {
    scratch = await mkdtemp(path.join(tmpdir(), 'torvanes-server-'));
    const site = path.join(scratch, 'site');
    const extra = path.join(scratch, 'extra');
    await mkdir(site);
    await mkdir(extra);
    await writeFile(path.join(scratch, 'secret.txt'), 'secret');
    await writeFile(path.join(site, 'index.html'), '<!DOCTYPE html><title>t</title>');
    await writeFile(path.join(site, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
    await writeFile(path.join(site, 'vok1@2x.bmp'), 'BM');
    await writeFile(path.join(site, 'vok1@2x.webp'), 'RIFF');
    await writeFile(path.join(site, 'manifest.webmanifest'), '{}');
    await writeFile(path.join(site, 'page.js'), 'console.log("les torvanes");\n'.repeat(50));
    await writeFile(path.join(site, 'font.woff2'), 'wOF2'.repeat(50));
    // Siblings as the build writes them, after their file; and one older
    // than its file, left from a build before.
    await writeFile(path.join(site, 'sibling.js'), scriptText);
    await writeFile(path.join(site, 'sibling.js.br'), brotliCompressSync(scriptText));
    await writeFile(path.join(site, 'sibling.js.gz'), gzipSync(scriptText));
    await writeFile(path.join(site, 'stale.js'), scriptText);
    await writeFile(path.join(site, 'stale.js.gz'), gzipSync('an older version'));
    await utimes(path.join(site, 'stale.js.gz'), new Date(2004, 0, 1), new Date(2004, 0, 1));
    await writeFile(path.join(site, 'linked.js'), scriptText);
    await symlink('../secret.txt', path.join(site, 'linked.js.gz'));
    await writeFile(path.join(extra, 'floor.html'), '<p>floor</p>');
    await writeFile(path.join(extra, 'index.html'), 'shadowed');
    // Symbolic links in the site: out of it (to a file, a folder, an
    // absolute path) and within it.
    await symlink('../secret.txt', path.join(site, 'link-out.txt'));
    await symlink(scratch, path.join(site, 'folder-out'));
    await symlink('/etc/passwd', path.join(site, 'passwd'));
    await symlink('index.html', path.join(site, 'alias.html'));
    await mkdir(path.join(site, 'inner'));
    await symlink('../page.js', path.join(site, 'inner', 'page.js'));
    await symlink(site, path.join(scratch, 'site-link'));
    server = await startStaticServer(site, extra);
    // The same site, named by a link to its folder.
    linkedServer = await startStaticServer(path.join(scratch, 'site-link'));
    uncompressedServer = await listenStaticServer([site], 0, { compress: false });
  });

  after(async () => {
    await server.close();
    await linkedServer.close();
    await uncompressedServer.close();
    await rm(scratch, { recursive: true, force: true });
  });

  test('listens on the loopback address', () => {
    assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  });

  const types = [
    ['/game.wasm', 'application/wasm'],
    ['/', 'text/html; charset=utf-8'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/vok1@2x.bmp', 'image/bmp'],
    ['/vok1%402x.bmp', 'image/bmp'],
    ['/vok1@2x.webp', 'image/webp'],
    ['/manifest.webmanifest', 'application/manifest+json'],
  ];
  for (const [urlPath, type] of types) {
    test(`serves ${urlPath} as ${type}`, async () => {
      const answer = await get(server.url, urlPath);
      assert.equal(answer.status, 200);
      assert.equal(answer.type, type);
    });
  }

  test('the first folder that has a file wins; the others fill in', async () => {
    assert.equal((await get(server.url, '/index.html')).body, '<!DOCTYPE html><title>t</title>');
    assert.equal((await get(server.url, '/floor.html')).body, '<p>floor</p>');
  });

  test('HEAD gives the length and no body', async () => {
    const answer = await get(server.url, '/game.wasm', 'HEAD');
    assert.equal(answer.status, 200);
    assert.equal(answer.length, '4');
    assert.equal(answer.body, '');
  });

  for (const urlPath of ['/vok0.bmp', '/../secret.txt', '/..%2fsecret.txt', '/%2e%2e/secret.txt',
    '/..%2f..%2fetc%2fpasswd', '/%E0%A4%A', '/extra/floor.html', '/link-out.txt', '/folder-out/secret.txt',
    '/passwd']) {
    for (const [which, served] of [['its folder', () => server], ['a link to its folder', () => linkedServer]]) {
      test(`answers ${urlPath} with 404, the site named by ${which}`, async () => {
        const answer = await get(served().url, urlPath);
        assert.equal(answer.status, 404);
        assert.doesNotMatch(answer.body, /secret|root:|<title>/);
      });
    }
  }

  for (const [urlPath, body] of [['/alias.html', '<!DOCTYPE html><title>t</title>'], ['/inner/page.js', 'console.log']]) {
    for (const [which, served] of [['its folder', () => server], ['a link to its folder', () => linkedServer]]) {
      test(`serves ${urlPath}, a link within the site, the site named by ${which}`, async () => {
        const answer = await get(served().url, urlPath);
        assert.equal(answer.status, 200);
        assert.ok(answer.body.startsWith(body));
      });
    }
  }

  test('compresses with gzip what the browser accepts, except files already compressed', async () => {
    const gzip = { 'Accept-Encoding': 'gzip, deflate, br' };
    const compressed = await get(server.url, '/page.js', 'GET', gzip);
    assert.equal(compressed.headers['content-encoding'], 'gzip');
    assert.equal(compressed.headers.vary, 'Accept-Encoding');
    assert.equal(Number(compressed.length), compressed.raw.length);
    assert.ok(compressed.raw.length < 200);
    assert.equal(gunzipSync(compressed.raw).toString(), 'console.log("les torvanes");\n'.repeat(50));
    const plain = await get(server.url, '/page.js');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(plain.body.length, 1450);
    const font = await get(server.url, '/font.woff2', 'GET', gzip);
    assert.equal(font.headers['content-encoding'], undefined);
    assert.equal(font.body, 'wOF2'.repeat(50));
  });

  // As nginx's gzip_static and brotli_static: the sibling as it is, in the
  // encoding the browser prefers of those it accepts, Brotli first.
  const siblingCases = [
    ['gzip, deflate, br', 'br', brotliCompressSync(scriptText)],
    ['gzip, deflate', 'gzip', gzipSync(scriptText)],
    ['br;q=0, gzip', 'gzip', gzipSync(scriptText)],
    ['br;q=0.5', 'br', brotliCompressSync(scriptText)],
    ['identity', undefined, Buffer.from(scriptText)],
  ];
  for (const [accepted, encoding, body] of siblingCases) {
    test(`sends the build's sibling for "Accept-Encoding: ${accepted}"`, async () => {
      const answer = await get(server.url, '/sibling.js', 'GET', { 'Accept-Encoding': accepted });
      assert.equal(answer.headers['content-encoding'], encoding);
      assert.equal(answer.headers.vary, 'Accept-Encoding');
      assert.equal(answer.type, 'text/javascript; charset=utf-8');
      assert.equal(Number(answer.length), body.length);
      assert.deepEqual(answer.raw, body);
    });
  }

  test('never sends a sibling older than its file, nor one that leads out of the site', async () => {
    for (const urlPath of ['/stale.js', '/linked.js']) {
      const answer = await get(server.url, urlPath, 'GET', { 'Accept-Encoding': 'gzip' });
      assert.equal(answer.headers['content-encoding'], 'gzip', urlPath);
      assert.equal(gunzipSync(answer.raw).toString(), scriptText, urlPath);
    }
  });

  test('told not to compress, sends every file as it is', async () => {
    for (const urlPath of ['/sibling.js', '/page.js', '/index.html']) {
      const answer = await get(uncompressedServer.url, urlPath, 'GET', { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(answer.headers['content-encoding'], undefined, urlPath);
      assert.equal(Number(answer.length), answer.raw.length, urlPath);
    }
    assert.equal((await get(uncompressedServer.url, '/sibling.js')).body, scriptText);
  });

  test('lets browsers keep versioned files for a year, and revalidate the others', async () => {
    assert.equal((await get(server.url, '/game.wasm?v=0123abcd')).headers['cache-control'], versionedCacheControl);
    assert.match(versionedCacheControl, /max-age=31536000/);
    const unversioned = await get(server.url, '/index.html');
    assert.equal(unversioned.headers['cache-control'], 'no-cache');
    const again = await get(server.url, '/index.html', 'GET', { 'If-Modified-Since': unversioned.headers['last-modified'] });
    assert.equal(again.status, 304);
    assert.equal(again.body, '');
    const older = await get(server.url, '/index.html', 'GET', { 'If-Modified-Since': 'Thu, 01 Jan 2004 00:00:00 GMT' });
    assert.equal(older.status, 200);
  });

  test('tells a file rewritten within the second of a copy kept, at the same size, by its tag, not its date', async () => {
    const file = path.join(scratch, 'site', 'rebuilt.html');
    await writeFile(file, '<p>version 1</p>');
    const second = new Date(Math.floor(Date.now() / 1000) * 1000);
    await utimes(file, second, second);
    const kept = await get(server.url, '/rebuilt.html');
    assert.match(kept.headers.etag, /^W\/"[0-9a-f]+-[0-9a-f]+"$/);
    assert.equal((await get(server.url, '/rebuilt.html', 'GET', { 'If-None-Match': kept.headers.etag })).status, 304);
    await writeFile(file, '<p>version 2</p>');
    const sameSecond = new Date(second.getTime() + 500);
    await utimes(file, sameSecond, sameSecond);
    const validators = { 'If-None-Match': kept.headers.etag, 'If-Modified-Since': kept.headers['last-modified'] };
    const rebuilt = await get(server.url, '/rebuilt.html', 'GET', validators);
    assert.equal(rebuilt.headers['last-modified'], kept.headers['last-modified']);
    assert.equal(rebuilt.status, 200);
    assert.equal(rebuilt.body, '<p>version 2</p>');
    const cases = [[rebuilt.headers.etag, 304], [`"other", ${rebuilt.headers.etag}`, 304], ['*', 304], ['"other"', 200]];
    for (const [tags, status] of cases)
      assert.equal((await get(server.url, '/rebuilt.html', 'GET', { 'If-None-Match': tags })).status, status, tags);
  });

  test('refuses to change anything', async () => {
    assert.equal((await get(server.url, '/index.html', 'PUT')).status, 405);
  });

  test('sends the policy of the site\'s page with every file, with nosniff and no referrer', async () => {
    const site = path.join(scratch, 'with-policy');
    await mkdir(site);
    const policy = "default-src 'self'; script-src 'self' 'sha256-AAAA'; object-src 'none'";
    await writeFile(path.join(site, 'index.html'),
      `<!DOCTYPE html><meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${policy}">\n<title>t</title>`);
    await writeFile(path.join(site, 'page.js'), '');
    const withPolicy = await startStaticServer(site);
    try {
      for (const urlPath of ['/', '/index.html', '/page.js', '/page.js?v=01234567']) {
        const { headers } = await get(withPolicy.url, urlPath);
        assert.equal(headers['content-security-policy'], policy, urlPath);
        assert.equal(headers['x-content-type-options'], 'nosniff', urlPath);
        assert.equal(headers['referrer-policy'], 'no-referrer', urlPath);
      }
    } finally {
      await withPolicy.close();
    }
    // A site whose page carries none gets none.
    const { headers } = await get(server.url, '/index.html');
    assert.equal(headers['content-security-policy'], undefined);
    assert.equal(headers['x-content-type-options'], 'nosniff');
  });
});
