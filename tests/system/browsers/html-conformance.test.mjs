// The site's pages are valid HTML: the Nu HTML checker (vnu.jar, from npm,
// run by Debian's Java) finds no error in any page of the built site. So
// that a checker that checks nothing cannot pass, it must also find the
// faults that the pages once had, written back into copies of them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { requireSite } from '../../../drivers/browsers/chromium.mjs';

const checker = fileURLToPath(new URL('node_modules/vnu-jar/build/dist/vnu.jar', import.meta.url));

// The checker's errors in `files`, by file: one line each, "line.column:
// message". One run for all, since the checker takes seconds to start.
async function errorsOf(files) {
  let report = '';
  try {
    await promisify(execFile)('java', ['-jar', checker, '--errors-only', '--format', 'gnu', ...files],
      { maxBuffer: 16 * 1024 * 1024 });
  } catch (error) {
    if (error.code === 'ENOENT')
      throw new Error('the Nu HTML checker needs Java: scripts/install-dependencies --tests installs default-jre-headless');
    if (typeof error.code !== 'number')
      throw error;
    report = error.stderr;
  }
  const errors = new Map(files.map((file) => [file, []]));
  for (const line of report.split('\n').filter(Boolean)) {
    const [, file, message] = /^"file:(.*?)":(.*)$/.exec(line) ?? [];
    assert.ok(errors.has(file), `a line of the checker's that names no page checked: ${line}`);
    errors.get(file).push(message);
  }
  return errors;
}

// The built site's HTML files, wherever they lie in it.
async function sitePages(site) {
  const entries = await readdir(site, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile() && entry.name.endsWith('.html'))
    .map((entry) => path.join(entry.parentPath ?? entry.path, entry.name)).sort();
}

// Copies of the pages with a fault each, and the error the checker must name.
const faults = [
  ['index.html', 'a picture with no address', (page) => page.replace(/<span( data-orientation="1" id="Image1")([^>]*)><\/span>/, '<img alt=""$1$2>'),
    /Element “img” is missing one or more of the following attributes: “src”, “srcset”/],
  ['index.html', 'a named div with no role', (page) => page.replace(/(<div id="Label1"[^>]*) role="group"/, '$1'),
    /The “aria-label” attribute must not be specified on any “div” element unless/],
  ['vok.html', 'an HTML 4.01 doctype', (page) => page.replace('<!DOCTYPE html>', '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">'),
    /Quirky doctype/],
  ['vok.html', 'a named anchor', (page) => page.replace('<h2 id="but">', '<a name="but"></a><h2>'),
    /Element “a” is missing required attribute “href”/],
];

describe('HTML conformance', () => {
  let site;
  let scratch;
  let pages;
  let errors;
  before(async () => {
    site = requireSite();
    scratch = await mkdtemp(path.join(tmpdir(), 'torvanes-html-'));
    pages = await sitePages(site);
    const faulty = [];
    for (const [index, [name, , spoil]] of faults.entries()) {
      const original = await readFile(path.join(site, name), 'utf8');
      const spoilt = spoil(original);
      if (spoilt === original)
        continue;
      const copy = path.join(scratch, `${index}-${name}`);
      await writeFile(copy, spoilt);
      faulty.push(copy);
    }
    errors = await errorsOf([...pages, ...faulty]);
  });
  after(() => rm(scratch, { recursive: true, force: true }));

  test('the page and the rules page are among the pages checked', () => {
    const names = pages.map((page) => path.relative(site, page));
    for (const name of ['index.html', 'vok.html'])
      assert.ok(names.includes(name), `${name} in ${names}`);
  });

  test('the checker finds no error in any page of the site', () => {
    for (const page of pages)
      assert.deepEqual(errors.get(page), [], path.relative(site, page));
  });

  for (const [index, [name, fault, , expected]] of faults.entries()) {
    test(`the checker finds ${fault} written into ${name}`, () => {
      const found = errors.get(path.join(scratch, `${index}-${name}`));
      assert.ok(found, `the fault could not be written into ${name}`);
      assert.ok(found.some((message) => expected.test(message)), found.join('\n'));
    });
  }
});
