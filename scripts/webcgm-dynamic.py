#!/usr/bin/env python3
"""Carries out the operator scripts of the WebCGM dynamic tests on the SVG
that `tavin render` writes, in a headless browser: each test's CGM files
become SVG beside the suite's HTML pages (their links to .cgm files pointed
at the .svg), the browser opens the test's start page, clicks the hot spot
or the link the script says, and the page it ends on is kept as a PNG and
scored against the test's reference image with cgmscore.

  webcgm-dynamic.py --tavin TAVIN --corpus DIR --cgmscore CGMSCORE
                    [--work DIR] [--out TABLE.md]

Exit status: 0 when every test passed but the known shortfalls listed
below, 1 when another did not (or a known one now passes), 77 (skipped)
when the corpus, the browser, its driver or Selenium is missing.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.parse

from dynamicResults import score, tally

SIZE = 488
CASE_MENDED = set()

# name: (what it checks, the hot spot or link to follow (an object id in
# the start SVG, or the index of a link of the start page), the file the
# link must end on, extra checks on the page it ends on)
TESTS = {
    "behavior-objHighlight-BE-05": ("HTML link, highlight object behaviour", 0, "-target.svg",
                                    ["highlighted:rightCylinder"]),
    "behavior-objHighlightAll-BE-06": ("HTML link, highlight_all object behaviour", 0,
                                       "-target.svg", ["highlightedAll"]),
    # how a view context fits the window is the viewer's to choose, says
    # the script: the view is checked, the score does not decide
    "behavior-objViewContext-BE-07": ("HTML link, view_context object behaviour", 0,
                                      "-target.svg", ["highlighted:smallTopCylinder", "zoomed",
                                                      "fitMayDiffer"]),
    "behavior-picBlankC2C-BE-01": ("CGM link, _blank picture behaviour", "thirdObject",
                                   "-target.svg", []),
    "behavior-picBlankC2H-BE-03": ("CGM to HTML link, _blank picture behaviour", None,
                                   "-target.html", []),
    "behavior-picReplaceC2C-BE-02": ("CGM link, _replace picture behaviour", "firstObject",
                                     "-target.svg", []),
    "behavior-picTargetC2H-BE-04": ("CGM to HTML link, target frame", None, "-target.html", []),
    "fragment-fiveForms-BE-03": ("the forms of the # fragment", 0, "-target1.svg",
                                 ["highlighted:rightCylinder", "secondLink"]),
    "fragment-idC2H-BE-01": ("CGM to HTML link with a fragment", None, "-target.html", []),
    "interact-pick-BE-01": ("picking an object by its primitives", None, "-target.html", []),
    "interact-pickRegion-BE-02": ("picking an object by its region", None, "-target.html", []),
    "interact-screenTip-BE-03": ("screen tips", None, None, ["title:Large left-side cylinder"]),
    "linking-anyURI-BE-07": ("any URI: a web address, a same-picture fragment", "secondObject",
                             ".svg", ["linkTo:http://www.cgmopen.org",
                                      "highlighted:thirdObject"]),
    "linking-basicC2C-BE-03": ("basic CGM to CGM link", None, "-target.svg", []),
    "linking-basicC2H-BE-02": ("basic CGM to HTML link", None, "-target.html", []),
    "linking-basicC2P-BE-04": ("basic CGM to PNG link", None, "-target.png", []),
    "linking-basicH2C-BE-01": ("basic HTML to CGM link", 0, "-target.svg", []),
    # the manner of the choice is the viewer's: the page showing it is
    # scored, but does not decide
    "linking-multiLink-BE-08": ("several links on one object: a choice", None, "-target.html",
                                ["choice", "fitMayDiffer"]),
    "linking-selectId-BE-05": ("HTML link selecting an object by id", 0, "-target.svg", []),
    "linking-selectName-BE-06": ("HTML link selecting an object by name", 0, "-target.svg", []),
    "otherAPS-para-BE-01": ("para objects and their links", None, "-target.svg", []),
    "otherAPS-para-BE-02": ("links to para objects", "firstObject", "-target.svg", []),
}

# What is known not to pass, and why; the run fails when any other test
# does not pass, or when one of these does (then this list is out of date).
KNOWN_SHORTFALLS = {
    "behavior-picBlankC2C-BE-01": "the link is followed and the target drawn; the reference "
                                  "image has a black line along its bottom and right edges (not "
                                  "part of the picture), which makes its whole area ink: "
                                  "without that line `tavin render` of the target scores F1 "
                                  "0.987",
}

# What a test's row says beside its result.
NOTES = {
    "interact-pickRegion-BE-02": "clicked inside the region where the object draws nothing",
}

# The point of a link where a click lands on it: the first point of a grid
# over its box whose topmost element is the link or inside it; for an
# object with a region, a point of the region where nothing is drawn, so
# that the click shows the region picks it.
FIND_POINT = """
const link = arguments[0];
const region = link.querySelector('.pctavin-region') !== null;
const box = link.getBoundingClientRect();
for (let step of [8, 3, 1])
  for (let y = box.top + 0.5; y < box.bottom; y += step)
    for (let x = box.left + 0.5; x < box.right; x += step) {
      const hit = document.elementFromPoint(x, y);
      if (!hit || !(hit === link || link.contains(hit))) continue;
      if (!region || hit.classList.contains('pctavin-region')) return [x, y];
    }
return null;
"""

# A drawing fitted to the page, as a viewer fits it to its window, and its
# fragment followed again for the new shape.
FIT = """
const root = document.documentElement;
if (root.namespaceURI === 'http://www.w3.org/2000/svg') {
  root.setAttribute('width', '100%'); root.setAttribute('height', '100%');
  window.dispatchEvent(new HashChangeEvent('hashchange'));
}
"""


def prepare(corpus, work, tavin):
    os.makedirs(work, exist_ok=True)
    for name in sorted(os.listdir(corpus)):
        source = os.path.join(corpus, name)
        if name.lower().endswith(".cgm"):
            target = os.path.join(work, name[:-4] + ".svg")
            subprocess.run([tavin, "render", source, "-o", target, "--width", str(SIZE),
                            "--height", str(SIZE)], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
        elif name.lower().endswith(".html"):
            with open(source, encoding="latin-1") as f:
                text = f.read()
            text = re.sub(r'((?:href|src|data)\s*=\s*")([^"#]*?)\.cgm', r"\1\2.svg", text,
                          flags=re.I)
            with open(os.path.join(work, name), "w", encoding="latin-1") as f:
                f.write(text)
        elif name.lower().endswith(".png"):
            shutil.copy(source, os.path.join(work, name))
    # Some links name their file in another case than the file has: on a
    # web server of case-sensitive names they would fail as they do here,
    # so the names they use are made to exist (noted in the table).
    names = {n.lower(): n for n in os.listdir(work)}
    for name in list(names.values()):
        if not name.endswith((".svg", ".html")):
            continue
        with open(os.path.join(work, name), encoding="latin-1") as f:
            for href in re.findall(r'href="([^"#:]+)', f.read()):
                if not os.path.exists(os.path.join(work, href)) and href.lower() in names:
                    os.symlink(names[href.lower()], os.path.join(work, href))
                    CASE_MENDED.add(href)


def browser():
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        return None
    driverPath = shutil.which("chromedriver")
    chromePath = shutil.which("chromium") or shutil.which("chromium-browser")
    if not driverPath or not chromePath:
        return None
    options = webdriver.ChromeOptions()
    options.binary_location = chromePath
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--allow-file-access-from-files", "--hide-scrollbars",
                     f"--window-size={SIZE},{SIZE}", "--force-device-scale-factor=1"):
        options.add_argument(argument)
    try:
        driver = webdriver.Chrome(service=Service(driverPath), options=options)
    except Exception as e:  # a browser that cannot start is a missing one
        print(f"webcgm-dynamic: the browser does not start: {e}", file=sys.stderr)
        return None
    # the page, not the window, is SIZE x SIZE, as the reference images are
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": SIZE, "height": SIZE, "deviceScaleFactor": 1,
                            "mobile": False})
    return driver


def fileOf(url):
    return urllib.parse.unquote(urllib.parse.urlparse(url).path).rsplit("/", 1)[-1]


def click(driver, element):
    from selenium.webdriver.common.action_chains import ActionChains
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", element)
    point = driver.execute_script(FIND_POINT, element)
    if not point:
        return False
    ActionChains(driver).move_by_offset(0, 0).perform()
    driver.execute_script("window.__clicked = null;")
    actions = ActionChains(driver)
    actions.w3c_actions.pointer_action.move_to_location(int(point[0]), int(point[1]))
    actions.w3c_actions.pointer_action.click()
    actions.perform()
    return True


def follow(driver, name, what):
    """Clicks the hot spot or link `what` on the start page; the links the
    page had."""
    from selenium.webdriver.common.by import By
    links = driver.find_elements(By.CSS_SELECTOR, "a[href]")
    if isinstance(what, int):
        links = [a for a in links if "-target" in (a.get_attribute("href") or "")]
        return links[what] if what < len(links) else None
    if what:
        for a in links:
            if driver.execute_script(
                    "return arguments[0].querySelector('[id=\"' + arguments[1] + '\"]') !== null",
                    a, what):
                return a
        return None
    return links[0] if links else None


def waitFor(driver, fileName, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for handle in driver.window_handles:
            driver.switch_to.window(handle)
            if fileOf(driver.current_url).lower() == fileName.lower():
                return True
        time.sleep(0.1)
    return False


def run(driver, work, name, spec):
    purpose, what, ends, checks = spec
    start = name + (".svg" if os.path.exists(os.path.join(work, name + ".svg")) else ".html")
    driver.get("file://" + os.path.join(work, start))
    time.sleep(0.3)
    notes = []
    ok = True
    for check in checks:
        kind, _, value = check.partition(":")
        if kind == "title":
            titles = driver.execute_script(
                "return Array.from(document.getElementsByTagNameNS("
                "'http://www.w3.org/2000/svg', 'title')).map(t => t.textContent)")
            if value in titles:
                notes.append(f'screen tip "{value}" is the object\'s title')
            else:
                ok = False
                notes.append(f'no title "{value}"')
        elif kind == "linkTo":
            hrefs = driver.execute_script(
                "return Array.from(document.querySelectorAll('a')).map(a => a.getAttribute('href'))")
            if any(h and h.rstrip("/") == value for h in hrefs):
                notes.append(f"links to {value} (not followed: no network)")
            else:
                ok = False
                notes.append(f"no link to {value}")
    if ends:
        link = follow(driver, name, what)
        target = name + ends
        if link is None or not click(driver, link):
            return False, "no hot spot or link to click", None
        if "choice" in checks:
            from selenium.webdriver.common.by import By
            time.sleep(0.3)
            entries = driver.find_elements(By.CSS_SELECTOR, "#pctavin-choice .pctavin-choice-entry")
            notes.append("a choice of " + ", ".join(f'"{e.text}"' for e in entries))
            if len(entries) < 2:
                return False, "; ".join(notes) + ": no choice offered", None
            choiceShot = os.path.join(work, "shots", name + ".png")
            os.makedirs(os.path.dirname(choiceShot), exist_ok=True)
            driver.save_screenshot(choiceShot)
            entries[-1].click()
        if not waitFor(driver, target):
            return False, f"the click did not reach {target} (at {fileOf(driver.current_url)})", None
        time.sleep(0.5)
        notes.append(f"followed to {fileOf(driver.current_url)}"
                     + (urllib.parse.urlparse(driver.current_url).fragment and
                        "#" + urllib.parse.unquote(urllib.parse.urlparse(driver.current_url).fragment) or ""))
        for check in checks:
            kind, _, value = check.partition(":")
            if kind == "highlighted":
                lit = driver.execute_script(
                    "return Array.from(document.querySelectorAll('.pctavin-highlight')).map(g => g.id)")
                if value in lit:
                    notes.append(f"{value} highlighted")
                else:
                    ok = False
                    notes.append(f"{value} not highlighted ({lit})")
            elif kind == "highlightedAll":
                lit = driver.execute_script(
                    "return document.querySelectorAll('.pctavin-highlight').length")
                ok = ok and lit > 1
                notes.append(f"{lit} objects highlighted")
            elif kind == "zoomed":
                view = driver.execute_script("return document.documentElement.getAttribute('viewBox')")
                zoomed = not view.startswith("0 0 ")
                ok = ok and zoomed
                notes.append(f"view {view}" + ("" if zoomed else ": not zoomed"))
    shot = os.path.join(work, "shots", name + ".png")
    os.makedirs(os.path.dirname(shot), exist_ok=True)
    shown = fileOf(driver.current_url)
    if "choice" in checks:
        pass  # the page that offered the choice is the one to score
    elif shown.lower().endswith(".png"):
        # an image the browser shows as it is, on a backdrop of its own
        shutil.copy(os.path.join(work, shown), shot)
    else:
        driver.execute_script(FIT)
        time.sleep(0.3)
        driver.save_screenshot(shot)
    if "secondLink" in checks:
        # the second link of the page: the picture-part form, zoomed
        driver.get("file://" + os.path.join(work, start))
        link = follow(driver, name, 1)
        if link is not None and click(driver, link) and waitFor(driver, name + "-target2.svg"):
            time.sleep(0.5)
            lit = driver.execute_script(
                "return Array.from(document.querySelectorAll('.pctavin-highlight')).map(g => g.id)")
            notes.append("second link: " + ("rightCylinder highlighted" if "rightCylinder" in lit
                                           else "nothing highlighted"))
            ok = ok and "rightCylinder" in lit
        else:
            ok = False
            notes.append("second link not followed")
    return ok, "; ".join(notes), shot


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tavin", required=True)
    parser.add_argument("--corpus", required=True, help="the webcgm-dynamic folder")
    parser.add_argument("--cgmscore", required=True)
    parser.add_argument("--work", default="webcgm-dynamic-work")
    parser.add_argument("--out")
    parser.add_argument("--pass-score", type=float, default=0.8)
    a = parser.parse_args()
    if not os.path.isdir(a.corpus):
        print(f"webcgm-dynamic: no corpus at {a.corpus}; skipped")
        return 77
    driver = browser()
    if driver is None:
        print("webcgm-dynamic: no chromium, chromedriver or python3-selenium; skipped")
        return 77
    work = os.path.abspath(a.work)
    shutil.rmtree(work, ignore_errors=True)
    prepare(a.corpus, work, a.tavin)
    results = tally(KNOWN_SHORTFALLS, NOTES)
    try:
        for name, spec in TESTS.items():
            try:
                ok, notes, shot = run(driver, work, name, spec)
            except Exception as e:
                ok, notes, shot = False, f"the browser failed: {type(e).__name__}", None
            f1 = score(a.cgmscore, shot, os.path.join(a.corpus, name + ".png"))
            # A page of HTML text is the suite's browser's, in its fonts:
            # its score says little; a picture's must be like the reference.
            picture = (spec[2] is None or not spec[2].endswith(".html")) and \
                "fitMayDiffer" not in spec[3]
            passed = ok and (f1 is None or f1 >= a.pass_score or not picture)
            if f1 is not None and f1 < a.pass_score and picture:
                notes += f"; the page ends unlike the reference (F1 {f1:.3f})"
            results.add(name, passed, notes, "-" if f1 is None else f"{f1:.3f}", [spec[0]])
    finally:
        driver.quit()
    if a.out:
        results.write(
            a.out, "The WebCGM dynamic tests in a browser, on the SVG of `tavin render`",
            "Made by `scripts/webcgm-dynamic.py` (see its header); F1 is cgmscore's of the "
            "page the test ends on against the test's reference image (for a page of "
            "HTML text, drawn in the suite's browser's fonts, it is shown but does not "
            "decide).", ["test", "what it checks", "result", "F1", "notes"],
            "Links that name their file in another case than the suite's file "
            "has (made to exist here): " + ", ".join(sorted(CASE_MENDED)) + "."
            if CASE_MENDED else "")
    return results.status()


if __name__ == "__main__":
    sys.exit(main())
